// Names of the cases of a parameterised GoogleTest suite, the same in every
// build, so that a name seen in one log selects the case in another
// (ctest -R, --gtest_filter).
//
// A case's name says what the case is (the fixture or the refusal it
// checks), uses only [A-Za-z0-9_] and is unique in its suite (GoogleTest
// checks both when the program starts); with the suite's prefix, name and
// test it stays within 100 characters (scripts/check-test-names). Give the
// parameter type a PrintTo that prints the same name, so that GoogleTest's
// own report of a failed case ("where GetParam() = ...") shows it rather
// than the parameter's bytes:
//
//   struct Refusal { const char* name; ... };
//   void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
//   INSTANTIATE_TEST_SUITE_P(Records, Refuses, testing::Values(...),
//                            test_support::ByName());
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// Name generator (the fourth argument of INSTANTIATE_TEST_SUITE_P) that names
// each case by its parameter's member `name` (a C string or a std::string).
struct ByName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace test_support
