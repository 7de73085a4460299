#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "eigensolver/progress.h"
#include "solver_call.h"

namespace {

using eigsol::exportinfo;
using eigsol::percentage;
using eigsol::solver_state;
using eigsol_test::messages;
using eigsol_test::ProgressDialog;

// The percentages the dialog received.
std::vector<uintptr_t> sent() {
  std::vector<uintptr_t> out;
  for (const auto& m : messages()) out.push_back(m.first);
  return out;
}

// exportinfo sends through the platform's dialog message to the control of
// the run context, here the tests' dialog.
class ExportInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    solver_state.lastpct = 0;
    solver_state.dialog = ProgressDialog::instance().handle();
    solver_state.control = ProgressDialog::instance().control();
    ProgressDialog::instance().attach();
  }
  void TearDown() override { ProgressDialog::instance().detach(); }

  // exportinfo with FLAG 1; returns PCT as exportinfo left it.
  static int32_t report(int32_t pct, int32_t flag = 1) {
    const int32_t i = 0;
    exportinfo("", "", &i, &i, &flag, &pct);
    return pct;
  }
};

struct PercentageCase {
  int32_t i, i1, i2, p1, p2, expected;
};

TEST(Percentage, PositionsAndRanges) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const PercentageCase cases[] = {
      {5, 1, 9, 0, 3, 1},        // 4/8 of 3, truncated
      {1, 1, 9, 3, 60, 3},       // first position: lower bound
      {9, 1, 9, 3, 60, 60},      // last position: upper bound
      {4, 4, 4, 19, 59, 59},     // one position: upper bound, no division
      {2, 1, 3, 5, 5, 5},        // empty range
      {2, 1, 3, 7, 5, 7},        // reversed range
      {3, 1, 2, 80, 100, 120},   // beyond the loop: not limited
      {69, 69, 5, 10, 18, 10},   // downward loop of the tridiagonal reduction
      {37, 69, 5, 10, 18, 14},
      {5, 69, 5, 10, 18, 18},
      {-3, 1, 9, 0, 8, 4},       // before the loop: magnitude
      {50, 1, 100, 80, 100, 89}, // 49/99*20 = 9.9
      {kMax, 0, 1, 0, kMax, kMax},                          // no overflow
      {kMax, std::numeric_limits<int32_t>::min(), kMax, 0, 10, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentage(&c.i, &c.i1, &c.i2, &c.p1, &c.p2), c.expected)
        << "percentage(" << c.i << ", " << c.i1 << ", " << c.i2 << ", " << c.p1 << ", " << c.p2
        << ")";
  }
}

TEST(Percentage, BackTransformationOfHundredColumnsRisesByOne) {
  const int32_t first = 1, last = 100, p1 = 80, p2 = 100;
  std::vector<int32_t> values;
  for (int32_t j = 1; j <= last; ++j) values.push_back(percentage(&j, &first, &last, &p1, &p2));
  // Column J reports 80 + floor((J-1)/99*20): every value 80..100 occurs.
  for (int32_t v = 80; v <= 100; ++v) {
    EXPECT_NE(std::find(values.begin(), values.end(), v), values.end()) << v;
  }
  EXPECT_EQ(values.front(), 80);
  EXPECT_EQ(values[98], 99);
  EXPECT_EQ(values.back(), 100);
}

TEST_F(ExportInfo, RepeatedZerosAreSentWhileNothingIsRemembered) {
  report(0);
  report(0);
  report(2);
  EXPECT_EQ(sent(), (std::vector<uintptr_t>{0, 0, 2}));
  EXPECT_EQ(solver_state.lastpct, 2);
}

TEST_F(ExportInfo, OnlyRisingValuesAreSent) {
  report(7);
  report(5);
  report(7);
  report(8);
  EXPECT_EQ(sent(), (std::vector<uintptr_t>{7, 8}));
  EXPECT_EQ(solver_state.lastpct, 8);
}

TEST_F(ExportInfo, AboveHundredIsClampedSentAndForgotten) {
  solver_state.lastpct = 40;
  EXPECT_EQ(report(150), 100);  // the caller's variable is clamped
  EXPECT_EQ(sent(), (std::vector<uintptr_t>{100}));
  EXPECT_EQ(solver_state.lastpct, 0);
  // After 100 everything is sent again, 100 included.
  report(100);
  report(3);
  EXPECT_EQ(sent(), (std::vector<uintptr_t>{100, 100, 3}));
}

TEST_F(ExportInfo, OtherFlagsDoNothing) {
  solver_state.lastpct = 40;
  EXPECT_EQ(report(150, 0), 150);
  EXPECT_EQ(report(50, 2), 50);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(solver_state.lastpct, 40);
}

TEST_F(ExportInfo, MessageGoesToTheControlOfTheRunContext) {
  report(42);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].dialog, ProgressDialog::instance().handle());
  EXPECT_EQ(messages()[0].control, ProgressDialog::instance().control());
  EXPECT_EQ(messages()[0].message, 9998u);
  EXPECT_EQ(messages()[0].first, 42u);
  EXPECT_EQ(messages()[0].second, 0);
}

TEST_F(ExportInfo, ToNoWindowTheRuleStillApplies) {
  solver_state.dialog = ProgressDialog::no_window();
  report(30);
  EXPECT_EQ(solver_state.lastpct, 30);
  solver_state.dialog = ProgressDialog::instance().handle();
  report(20);
  report(31);
  EXPECT_EQ(sent(), (std::vector<uintptr_t>{31}));
}

#if !defined(_WIN32)
// The sender that stands in for the dialog message gets the handle widened
// with its sign, as the Windows call gets it.
std::vector<intptr_t> dialogs;
intptr_t note_dialog(intptr_t dialog, int32_t, uint32_t, uintptr_t, intptr_t) {
  dialogs.push_back(dialog);
  return 0;
}

TEST_F(ExportInfo, SenderGetsTheHandleWidenedWithItsSign) {
  dialogs.clear();
  EIGSOLVE_SET_SENDER(note_dialog);
  solver_state.dialog = -5;
  report(42);
  EXPECT_EQ(dialogs, std::vector<intptr_t>{-5});
}

TEST_F(ExportInfo, WithoutSenderTheRuleStillApplies) {
  EIGSOLVE_SET_SENDER(nullptr);
  report(30);
  EXPECT_EQ(solver_state.lastpct, 30);
  ProgressDialog::instance().attach();
  report(20);
  report(31);
  EXPECT_EQ(sent(), (std::vector<uintptr_t>{31}));
}
#endif

}  // namespace
