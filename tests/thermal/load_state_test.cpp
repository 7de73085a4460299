// The load state of FLAMMA's tables: what every call starts from.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "thermal/flamma_state.h"

namespace flamma_test {
namespace {

using flamma::FlammaState;

// Where the tables lie in the state: from the first table (after the file
// table) up to the load flag, which follows the last.
std::size_t offset_of(const FlammaState& s, const void* member) {
  return static_cast<std::size_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&s));
}

// Every byte of the tables after the reset is what a state that was just
// made holds: a table the reset forgets keeps the filler and fails here (so
// would padding inside a table, which value-initialisation need not clear:
// order a table's members so that it has none).
TEST(LoadState, ResetGivesEveryTableTheBytesOfANewState) {
  const auto fresh = std::make_unique<FlammaState>();
  const auto used = std::make_unique<FlammaState>();
  const std::size_t begin = offset_of(*used, &used->run);
  const std::size_t end = offset_of(*used, &used->at_load_state);
  ASSERT_LT(offset_of(*used, &used->files), begin);
  ASSERT_LT(begin, end);
  char* const bytes = reinterpret_cast<char*>(used.get());
  std::memset(bytes + begin, 0xA5, end - begin);

  flamma::reset_to_load_state(*used);

  const char* const expected = reinterpret_cast<const char*>(fresh.get());
  std::size_t first_difference = end;
  for (std::size_t i = begin; i < end && first_difference == end; ++i)
    if (bytes[i] != expected[i]) first_difference = i;
  EXPECT_EQ(first_difference, end) << "byte " << first_difference << " of the state";
}

}  // namespace
}  // namespace flamma_test
