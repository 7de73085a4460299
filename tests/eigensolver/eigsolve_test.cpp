/*
 * Runs EIGSOLVE on small diagonal and generated problems and checks its results, its error codes
 * and the percentages it sends to a dialog while it works. A test fills a SolverCall, changes
 * single arguments, runs it and reads the outcome from the same object. The fixture attaches the
 * shared ProgressDialog before each test, and the messages that arrive collect in one list. That
 * list grows from call to call, so a test that expects one call's schedule clears it before the
 * next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/eigensolver/solver_call.h"

namespace {

using eigsol_test::percentages;
using eigsol_test::ProgressDialog;
using eigsol_test::SolverCall;

// The number is padded to two places, so 7 prints with an extra blank in front and 16 without one.
// IllegalLineIsTheDriversLayout compares against a literal line, which keeps this helper from
// drifting along with the code it checks.
std::string illegal_line(int parameter) {
  char text[80];
  std::snprintf(text, sizeof text, " ** On entry to DSYGVX parameter number %2d had an illegal value\n",
                parameter);
  return text;
}

class Eigsolve : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgressDialog::instance().attach();
  }
  void TearDown() override { ProgressDialog::instance().detach(); }

  // Runs the call with standard output captured; returns what was written.
  static std::string run_captured(SolverCall& call) {
    // The capture has to start before the run and be fetched after it; googletest allows one
    // stdout capture at a time, so a caller must not have its own open.
    testing::internal::CaptureStdout();
    call.run();
    return testing::internal::GetCapturedStdout();
  }

  // Runs the call, which must end with the illegal-value code expected: its
  // line on standard output, nothing else written (A and B bit for bit as
  // they were, NaNs included) and only the start's 0 sent.
  static void expect_illegal(SolverCall& call, int32_t expected) {
    // The call works in place on its own vectors, so the copies must be taken before the run to
    // have something to compare with.
    const std::vector<double> a = call.a, b = call.b;
    const std::string out = run_captured(call);
    EXPECT_EQ(call.info, expected);
    // INFO is the negated parameter number: -7 must come with the line for parameter 7.
    EXPECT_EQ(out, illegal_line(-expected));
    // -99, 0 and -7 are what the outputs hold before the run; finding them again shows that M,
    // WORK, W and Z were not written.
    EXPECT_EQ(call.m, -99);
    EXPECT_EQ(call.work[0], 0.0);
    EXPECT_EQ(call.w[0], -7.0);
    EXPECT_EQ(call.z[0], -7.0);
    // Bytes are compared because NaN is unequal to itself: comparing the vectors with == would
    // fail on an untouched matrix that holds one.
    EXPECT_EQ(std::memcmp(call.a.data(), a.data(), a.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(call.b.data(), b.data(), b.size() * sizeof(double)), 0);
    // Holds only if the message list was empty before the call, hence the clear() in the loops
    // that use this helper.
    EXPECT_EQ(percentages(), std::vector<int>{0});
  }

  // A 3x3 problem with B = I and A = diag(1, 2, 3).
  static SolverCall three(int32_t job, int32_t range) {
    // The eigenvalues are 1, 2 and 3 with the unit vectors as eigenvectors, so a test can tell
    // beforehand what a range selects.
    SolverCall call(3, job, range);
    for (int i = 0; i < 3; ++i) {
      call.A(i, i) = i + 1.0;
      call.B(i, i) = 1.0;
    }
    return call;
  }
};

struct IllegalCase {
  const char* what;
  int32_t n, range;
  double vl, vu;
  int32_t il, iu;
  int32_t lwork_less;  // LWORK = max(1, 8N) - lwork_less
  int32_t expected;
};

TEST_F(Eigsolve, IllegalArgumentsAreReportedOnStandardOutput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Rows with several faults fix the order of the checks: N = -1 with bad indices and a short
  // workspace gives -5, and a bad IL wins over the workspace with -12. Range 7 with a reversed
  // interval gives -11, the same as range 2.
  const IllegalCase cases[] = {
      {"N = 0 is an illegal leading dimension", 0, 0, 0, 0, 1, 1, 0, -7},
      {"N < 0", -1, 0, 0, 0, 1, 1, 0, -5},
      {"N < 0 before anything else", -1, 1, 1, 1, 0, 0, 5, -5},
      {"empty interval", 3, 2, 1.0, 1.0, 1, 1, 0, -11},
      {"reversed interval", 3, 7, 2.0, 1.0, 1, 1, 0, -11},
      {"interval start not a number", 3, 2, nan, 1.0, 1, 1, 0, -10},
      {"interval end not a number", 3, 2, 0.0, nan, 1, 1, 0, -11},
      {"IL < 1", 3, 1, 0, 0, 0, 1, 0, -12},
      {"IL beyond N", 3, 1, 0, 0, 4, 3, 0, -12},
      {"IU < min(N, IL)", 3, 1, 0, 0, 2, 1, 0, -13},
      {"IU > N", 3, 1, 0, 0, 1, 4, 0, -13},
      {"index check before workspace", 3, 1, 0, 0, 0, 1, 1, -12},
      {"short workspace, all", 3, 0, 0, 0, 1, 1, 1, -20},
      {"short workspace, index range", 3, 1, 0, 0, 1, 2, 1, -20},
      {"short workspace, N = 1", 1, 0, 0, 0, 1, 1, 1, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eigsol_test::messages().clear();
    SolverCall call = three(1, c.range);
    // Only the argument changes; the arrays keep their size for N = 3. That is enough because
    // these calls must be refused before the matrices are used.
    call.n = c.n;
    call.vl = c.vl;
    call.vu = c.vu;
    call.il = c.il;
    call.iu = c.iu;
    // N = 3 with 1 less gives 23. N = -1 with 5 less gives 1 - 5 = -4, which stays clear of -1,
    // the value that would turn the call into a workspace query.
    call.lwork = std::max(1, 8 * std::max(c.n, 0)) - c.lwork_less;
    expect_illegal(call, c.expected);
  }
}

// A real that is not finite where the solution reads it is an illegal value
// of its argument: refused before anything is overwritten, like the others.
struct NonFiniteCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture; kNan and kInf are at
  // namespace scope to be usable in them.
  void (*spoil)(SolverCall&);
  int32_t expected;
};

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Indices in the code count from 0 and in the names from 1: A(0, 2) is A(1,3), in the upper
// triangle. Rows with two faults again fix the order: workspace before entries, A before B, VL
// before VU.
const NonFiniteCase kNonFinite[] = {
    {"A(1,1) not a number", [](SolverCall& c) { c.A(0, 0) = kNan; }, -6},
    {"A(1,3) infinite", [](SolverCall& c) { c.A(0, 2) = kInf; }, -6},
    {"A(3,3), the last entry read, -Inf", [](SolverCall& c) { c.A(2, 2) = -kInf; }, -6},
    {"A before B", [](SolverCall& c) { c.B(0, 0) = c.A(1, 2) = kNan; }, -6},
    {"B(2,2) not a number", [](SolverCall& c) { c.B(1, 1) = kNan; }, -8},
    {"B(1,2) infinite", [](SolverCall& c) { c.B(0, 1) = kInf; }, -8},
    {"A not a number, eigenvalues 1 to 2 with vectors",
     [](SolverCall& c) {
       c.range = 1;
       c.iu = 2;
       c.A(1, 1) = kNan;
     },
     -6},
    {"B not a number, eigenvalues only",
     [](SolverCall& c) {
       c.job = 0;
       c.B(2, 2) = kNan;
     },
     -8},
    {"VL -Inf",
     [](SolverCall& c) {
       c.range = 2;
       // An infinite start would pass a plain VL < VU comparison, so this row needs a finiteness
       // check of its own; VU is set to 10 to leave VL as the only fault.
       c.vl = -kInf;
       c.vu = 10.0;
     },
     -10},
    {"VL and VU not numbers",
     [](SolverCall& c) {
       c.range = 2;
       c.vl = c.vu = kNan;
     },
     -10},
    {"VU Inf",
     [](SolverCall& c) {
       c.range = 2;
       c.vu = kInf;
     },
     -11},
    {"ABSTOL not a number", [](SolverCall& c) { c.abstol = kNan; }, -14},
    {"ABSTOL infinite, interval",
     [](SolverCall& c) {
       c.range = 2;
       c.vu = 10.0;
       c.abstol = kInf;
     },
     -14},
    {"a short workspace before the entries", [](SolverCall& c) {
       // 23 is one less than the 8N = 24 required here, so -20 must come before the NaN in A is
       // noticed.
       c.lwork = 8 * 3 - 1;
       c.A(0, 0) = kNan;
     },
     -20},
};

TEST_F(Eigsolve, NonFiniteRealsAreIllegalValuesOfTheirArguments) {
  for (const NonFiniteCase& c : kNonFinite) {
    SCOPED_TRACE(c.what);
    eigsol_test::messages().clear();
    SolverCall call = three(1, 0);
    // B stays positive definite (its leading 2x2 determinant is 1 - 0.25 = 0.75), so the spoiled
    // value is the only ground for refusal.
    call.B(0, 1) = call.B(1, 0) = 0.5;
    c.spoil(call);
    expect_illegal(call, c.expected);
  }
}

// What the call does not read may be anything: the strict lower triangles,
// VL and VU outside range 'V', and the matrices of a workspace query. The
// results are those of the clean call, bit for bit.
TEST_F(Eigsolve, NonFiniteRealsThatAreNotReadChangeNothing) {
  const struct {
    const char* what;
    void (*problem)(SolverCall&);  // both calls
    void (*spoil)(SolverCall&);    // the second call only
  } cases[] = {
      {"strict lower triangles", [](SolverCall&) {},
       [](SolverCall& c) { c.A(2, 0) = c.B(1, 0) = c.A(2, 1) = kNan; }},
      {"VL and VU, all eigenvalues", [](SolverCall&) {},
       [](SolverCall& c) {
         c.vl = kNan;
         c.vu = -kInf;
       }},
      {"VL and VU, index range",
       [](SolverCall& c) {
         c.range = 1;
         c.il = 2;
         c.iu = 3;
       },
       [](SolverCall& c) {
         c.vl = kInf;
         c.vu = kNan;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SolverCall clean = three(1, 0);
    // The coupling makes the eigenvectors more than unit vectors, so the bitwise comparison below
    // covers real arithmetic.
    clean.B(0, 1) = clean.B(1, 0) = 0.5;
    c.problem(clean);
    // Copied after the shared setup and before either run, since a run overwrites A and B; the two
    // calls then differ only by what spoil changes.
    SolverCall spoiled = clean;
    c.spoil(spoiled);
    clean.run();
    EXPECT_EQ(run_captured(spoiled), "");
    ASSERT_EQ(spoiled.info, 0);
    ASSERT_EQ(spoiled.m, clean.m);
    // The whole arrays are compared, not just the first M entries, so with the index range 2 to 3
    // the unused tail must agree as well.
    EXPECT_EQ(std::memcmp(spoiled.w.data(), clean.w.data(), clean.w.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(spoiled.z.data(), clean.z.data(), clean.z.size() * sizeof(double)), 0);
  }

  SolverCall query = three(1, 0);
  // Both entries are on the diagonal, where a real solution would refuse them with -6 or -8; the
  // query must answer with INFO = 0 all the same.
  query.A(0, 0) = query.B(1, 1) = kNan;
  query.lwork = -1;
  EXPECT_EQ(run_captured(query), "");
  EXPECT_EQ(query.info, 0);
  EXPECT_EQ(query.work[0], (eigsol_test::dsytrd_block_size(3) + 3) * 3.0);
}

TEST_F(Eigsolve, IllegalLineIsTheDriversLayout) {
  SolverCall call(0);
  EXPECT_EQ(run_captured(call), " ** On entry to DSYGVX parameter number  7 had an illegal value\n");
  EXPECT_EQ(call.info, -7);
}

TEST_F(Eigsolve, MissingArgumentIsIllegal) {
  SolverCall call = three(1, 0);
  testing::internal::CaptureStdout();
  EIGSOLVE(&call.job, &call.range, &call.n, call.a.data(), call.b.data(), &call.vl, &call.vu,
           &call.il, &call.iu, &call.abstol, &call.m, nullptr, call.z.data(), call.work.data(),
           &call.lwork, call.iwork.data(), call.ifail.data(), &call.info, &call.dialog,
           &call.control);
  // Numbers follow the argument list of DSYGVX, not that of EIGSOLVE: W is the 12th argument here
  // but parameter 16 there.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), illegal_line(16));
  EXPECT_EQ(call.info, -16);
  // Without INFO the call can only send its start.
  EIGSOLVE(&call.job, &call.range, &call.n, call.a.data(), call.b.data(), &call.vl, &call.vu,
           &call.il, &call.iu, &call.abstol, &call.m, call.w.data(), call.z.data(),
           call.work.data(), &call.lwork, call.iwork.data(), call.ifail.data(), nullptr,
           &call.dialog, &call.control);
  // M still holds its starting value after both calls, and the two zeros below are one start
  // message from each, as the list is not cleared between them.
  EXPECT_EQ(call.m, -99);
  EXPECT_EQ(percentages(), (std::vector<int>{0, 0}));
}

TEST_F(Eigsolve, WorkspaceQueryWritesOnlyTheSize) {
  SolverCall call = three(1, 0);
  call.lwork = -1;
  const std::vector<double> a = call.a, b = call.b;
  EXPECT_EQ(run_captured(call), "");
  EXPECT_EQ(call.info, 0);
  const int32_t nb = eigsol_test::dsytrd_block_size(3);
  // The size is (NB + 3) * N, with NB the block size for DSYTRD: NB = 32 and N = 3 give 35 * 3 =
  // 105.
  EXPECT_EQ(call.work[0], (nb + 3) * 3.0);
  if (nb == 32) {
    EXPECT_EQ(call.work[0], 105.0);
  }
  EXPECT_EQ(call.m, -99);
  EXPECT_EQ(call.w[0], -7.0);
  EXPECT_EQ(call.a, a);
  EXPECT_EQ(call.b, b);
  EXPECT_EQ(percentages(), std::vector<int>{0});
}

TEST_F(Eigsolve, IntervalIsNotHeldToTheWorkspaceLimit) {
  // N = 1: the eigen-solution needs one element, so the call goes through.
  SolverCall one(1, 1, 2);
  one.A(0, 0) = 6.0;
  one.B(0, 0) = 4.0;
  one.vl = 0.0;
  one.vu = 2.0;
  // One less than the 8N = 8 that the other ranges insist on; the same 7 with range 0 is refused
  // with -20 in the table of illegal arguments.
  one.lwork = 7;
  EXPECT_EQ(run_captured(one), "");
  EXPECT_EQ(one.info, 0);
  ASSERT_EQ(one.m, 1);
  // 6 / 4 = 1.5 lies between 0 and 2, and z * 4 * z = 1 gives |z| = 0.5.
  EXPECT_DOUBLE_EQ(one.w[0], 1.5);
  EXPECT_DOUBLE_EQ(std::fabs(one.z[0]), 0.5);  // z*B*z = 1
  EXPECT_EQ(one.work[0], (eigsol_test::dsytrd_block_size(1) + 3) * 1.0);

  // N = 3: no illegal-argument line of EIGSOLVE and no -20; the call is
  // carried out and M, W, Z and the reports follow what the eigen-solution
  // gives back.
  eigsol_test::messages().clear();
  SolverCall call = three(1, 2);
  call.vl = 0.0;
  call.vu = 10.0;
  call.lwork = 8 * 3 - 1;
  const std::string out = run_captured(call);
  // The output is searched for the driver's name rather than required to be empty, and INFO is
  // only required not to be -20.
  EXPECT_EQ(out.find("DSYGVX"), std::string::npos) << out;
  EXPECT_NE(call.info, -20);
  EXPECT_GE(call.m, 0);
  EXPECT_EQ(percentages().front(), 0);
  EXPECT_EQ(percentages().back(), 100);
}

TEST_F(Eigsolve, DiagonalPairWithEigenvectors) {
  SolverCall call(2, 1, 0);
  call.A(0, 0) = 2.0;
  call.A(1, 1) = 1.0;
  call.B(0, 0) = 1.0;
  call.B(1, 1) = 1.0;
  EXPECT_EQ(run_captured(call), "");
  EXPECT_EQ(call.info, 0);
  ASSERT_EQ(call.m, 2);
  // Eigenvalues come in ascending order, so 1, which sits at A(2,2), is first and its vector is
  // the second unit vector. The sign of an eigenvector is free, hence fabs on the nonzero entries.
  EXPECT_DOUBLE_EQ(call.w[0], 1.0);
  EXPECT_DOUBLE_EQ(call.w[1], 2.0);
  EXPECT_DOUBLE_EQ(call.Z(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(std::fabs(call.Z(1, 0)), 1.0);
  EXPECT_DOUBLE_EQ(std::fabs(call.Z(0, 1)), 1.0);
  EXPECT_DOUBLE_EQ(call.Z(1, 1), 0.0);
  EXPECT_EQ(call.work[0], (eigsol_test::dsytrd_block_size(2) + 3) * 2.0);
  // The two columns report 80 and 100, and the end of the call sends another 100.
  EXPECT_EQ(percentages(), (std::vector<int>{0, 3, 10, 80, 100, 100}));
  for (const auto& m : eigsol_test::messages()) {
    EXPECT_EQ(m.dialog, ProgressDialog::instance().handle());
    EXPECT_EQ(m.control, ProgressDialog::instance().control());
    EXPECT_EQ(m.message, 9998u);
    EXPECT_EQ(m.second, 0);
  }
  // The state left by a complete call lets the next one report from 0 again.
  eigsol_test::messages().clear();
  SolverCall again(2, 1, 0);
  again.A(0, 0) = again.B(0, 0) = again.A(1, 1) = again.B(1, 1) = 1.0;
  again.run();
  EXPECT_EQ(percentages(), (std::vector<int>{0, 3, 10, 80, 100, 100}));
}

TEST_F(Eigsolve, BNotPositiveDefinite) {
  struct Case {
    double b11, b22;
    int32_t expected;
  };
  // INFO is N plus the order of the first leading minor that is not positive: B(1,1) = -1 gives 3
  // + 1, and B(2,2) = 0 gives 3 + 2, so zero counts as a failure too.
  for (const Case c : {Case{-1.0, 1.0, 3 + 1}, Case{1.0, 0.0, 3 + 2}}) {
    eigsol_test::messages().clear();
    SolverCall call = three(1, 0);
    call.B(0, 0) = c.b11;
    call.B(1, 1) = c.b22;
    const std::vector<double> a = call.a;
    EXPECT_EQ(run_captured(call), "");
    EXPECT_EQ(call.info, c.expected);
    // Unlike an illegal argument, which leaves M alone, a failed factorization sets M to 0. A is
    // still unchanged and the report of 3 has not been sent.
    EXPECT_EQ(call.m, 0);
    EXPECT_EQ(call.a, a);
    EXPECT_EQ(call.w[0], -7.0);
    EXPECT_EQ(percentages(), std::vector<int>{0});
  }
}

TEST_F(Eigsolve, MessagesForAnotherWindowOrControlGoNowhere) {
  struct Case {
    const char* what;
    int32_t dialog, control;
  };
  // Each row has one wrong target and one right one, so both must match for a message to arrive;
  // the solution itself has to complete regardless.
  const Case cases[] = {
      {"no window", ProgressDialog::no_window(), ProgressDialog::instance().control()},
      {"no such control", ProgressDialog::instance().handle(), ProgressDialog::instance().control() + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SolverCall call = three(1, 0);
    call.dialog = c.dialog;
    call.control = c.control;
    call.run();
    EXPECT_EQ(call.info, 0);
    EXPECT_EQ(call.m, 3);
    EXPECT_TRUE(eigsol_test::messages().empty());
  }
}

#if !defined(_WIN32)
TEST_F(Eigsolve, WithoutSenderTheMessagesGoNowhere) {
  // SetUp has already attached the dialog, so this takes the sender away again before the call.
  EIGSOLVE_SET_SENDER(nullptr);
  SolverCall call = three(1, 0);
  call.run();
  EXPECT_EQ(call.info, 0);
  EXPECT_EQ(call.m, 3);
  EXPECT_TRUE(eigsol_test::messages().empty());
}
#endif

// Random symmetric A and B = diagonal dominant SPD of order n.
SolverCall random_problem(int32_t n, int32_t job, int32_t range, unsigned seed) {
  SolverCall call(n, job, range);
  // A small generator of its own gives the same matrices for a seed wherever unsigned has 32 bits;
  // next captures s by reference so that each draw moves it on.
  unsigned s = seed;
  auto next = [&s] {
    s = s * 1103515245u + 12345u;
    // Sixteen bits, 0 to 65535, are mapped to -1 up to just under 1.
    return static_cast<double>((s >> 8) & 0xffff) / 32768.0 - 1.0;
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) {
      call.A(i, j) = call.A(j, i) = next();
      call.B(i, j) = call.B(j, i) = 0.1 * next();
    }
    // Replaces the random diagonal. For n = 100 it is 11, while the other 99 entries of a row add
    // up to at most 9.9, so B is strictly diagonally dominant and thus positive definite.
    call.B(j, j) = n * 0.1 + 1.0;
  }
  return call;
}

TEST_F(Eigsolve, ScheduleOfHundredColumnsFullCase) {
  SolverCall call = random_problem(100, 1, 0, 3);
  call.run();
  ASSERT_EQ(call.info, 0);
  ASSERT_EQ(call.m, 100);
  std::vector<int> expected{0, 3, 10};
  // A percentage shared by several columns is sent once: columns 1 to 5 all come to 80, and column
  // 6 is the first at 80 + 100 / 99 = 81. The last push is the closing 100 after column 100's own.
  for (int v = 80; v <= 100; ++v) expected.push_back(v);
  expected.push_back(100);
  EXPECT_EQ(percentages(), expected);
}

// With B = 4I the back-transformation halves every eigenvector of the
// reduced problem (unit length), so the column norms show which columns have
// been transformed when a message arrives.
struct ColumnWatch {
  // Points into the Z of the call being watched, so that call must outlive the run and its vector
  // must not be reallocated.
  const double* z = nullptr;
  int n = 0;
  int m = 0;
  std::vector<int> sent;
  std::vector<std::vector<double>> norms;  // per message, the norm of each column 1..M
};
// At namespace scope because watch_columns receives nothing but the message; it must be filled in
// before the call runs.
ColumnWatch watch;

// Called in the middle of EIGSOLVE, it records the state of Z at the moment of the message. The
// norms taken before the eigenvectors exist mean nothing and are skipped by the test.
void watch_columns(const eigsol_test::Message& message) {
  watch.sent.push_back(static_cast<int>(message.first));
  std::vector<double> norms(watch.m);
  for (int j = 0; j < watch.m; ++j) {
    double s = 0.0;
    for (int i = 0; i < watch.n; ++i) s += watch.z[j * watch.n + i] * watch.z[j * watch.n + i];
    norms[j] = std::sqrt(s);
  }
  watch.norms.push_back(norms);
}

// The dialog gets the same messages whether the columns are solved one by one
// or in groups, and each message of a column arrives while that column and
// the ones after it are untransformed and every column before it is done.
// Cases with more columns than percentages and with fewer, M = 1 and M = N.
TEST_F(Eigsolve, EachReportComesBeforeTheColumnsItAnnounces) {
  struct Case {
    const char* what;
    int32_t n, job, range, il, iu;
    std::vector<int> expected;  // empty: 0, 3, 10, 80, 81, ..., 100, 100
  };
  const Case cases[] = {
      {"all of 100", 100, 1, 0, 1, 1, {}},
      {"all of 7", 7, 1, 0, 1, 1, {0, 3, 10, 80, 83, 86, 90, 93, 96, 100, 100}},
      {"all of 1", 1, 1, 0, 1, 1, {0, 3, 10, 100, 100}},
      {"one of 100", 100, 1, 1, 7, 7, {0, 3, 60, 100, 100}},
      {"ten of 100", 100, 1, 1, 11, 20, {0, 3, 60, 98, 99, 100, 100}},
      {"all of 100 by index", 100, 1, 1, 1, 100, {0, 3, 60, 98, 99, 100, 100}},
      {"all of 2 by index", 2, 1, 1, 1, 2, {0, 3, 60, 98, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = c.n;
    // M has to be known before the run, as the watcher needs it at the first message; the
    // assertion after the run confirms it.
    const int m = c.range == 0 ? n : c.iu - c.il + 1;
    SolverCall call = random_problem(n, c.job, c.range, 11);
    call.il = c.il;
    call.iu = c.iu;
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) call.B(i, j) = i == j ? 4.0 : 0.0;
    }
    watch = ColumnWatch{call.z.data(), n, m, {}, {}};
    // Attaches again, this time with the callback, in place of the plain attachment from SetUp.
    ProgressDialog::instance().attach(watch_columns);
    call.run();
    ASSERT_EQ(call.info, 0);
    ASSERT_EQ(call.m, m);
    std::vector<int> expected = c.expected;
    if (expected.empty()) {
      expected = {0, 3, 10};
      for (int v = 80; v <= 100; ++v) expected.push_back(v);
      expected.push_back(100);
    }
    ASSERT_EQ(watch.sent, expected);
    // Column J (1-based) reports P1 + floor((J-1)/(M-1)*(100-P1)).
    const int p1 = c.range == 0 ? 80 : 98;
    // For M = 7 and P1 = 80, columns 2 and 3 give 80 + 20 / 6 = 83 and 80 + 40 / 6 = 86 in integer
    // division. M = 1 is handled apart because M - 1 would be a zero divisor.
    auto column_report = [m, p1](int j) { return m == 1 ? 100 : p1 + ((j - 1) * (100 - p1)) / (m - 1); };
    // Skips the three messages sent before the columns and the closing 100, by which time all
    // columns are done.
    for (std::size_t k = 3; k + 1 < watch.sent.size(); ++k) {
      const int pct = watch.sent[k];
      for (int j = 1; j <= m; ++j) {
        // The comparison is strict: columns that share the message's percentage are still to come.
        // With ten columns from 98, message 99 must find columns 1 to 5 at 0.5 and 6 to 10 at 1.
        const double expected_norm = column_report(j) < pct ? 0.5 : 1.0;
        EXPECT_NEAR(watch.norms[k][j - 1], expected_norm, 1e-12)
            << "message " << pct << ", column " << j;
      }
    }
    for (int j = 0; j < m; ++j) EXPECT_NEAR(watch.norms.back()[j], 0.5, 1e-12);
  }
}

TEST_F(Eigsolve, ScheduleOfThePartialCase) {
  struct Case {
    const char* what;
    int32_t job, range, il, iu;
    std::vector<int> expected;
  };
  // Without eigenvectors there are no column reports, so 100 appears once. The 60 comes even for
  // all eigenvalues when no vectors are wanted; the 10 belongs to all eigenvalues with vectors.
  const Case cases[] = {
      {"eigenvalues only", 0, 0, 1, 1, {0, 3, 60, 100}},
      {"eigenvalues only, index range", 0, 1, 5, 20, {0, 3, 60, 100}},
      {"one eigenvector", 1, 1, 7, 7, {0, 3, 60, 100, 100}},
      {"ten eigenvectors", 1, 1, 11, 20, {0, 3, 60, 98, 99, 100, 100}},
      {"all eigenvectors by index", 1, 1, 1, 100, {0, 3, 60, 98, 99, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eigsol_test::messages().clear();
    SolverCall call = random_problem(100, c.job, c.range, 5);
    call.il = c.il;
    call.iu = c.iu;
    call.run();
    ASSERT_EQ(call.info, 0);
    EXPECT_EQ(percentages(), c.expected);
  }
}

TEST_F(Eigsolve, EmptyIntervalSendsTheEndAfterTheEigenSolution) {
  SolverCall call = three(1, 2);
  // The eigenvalues are 1, 2 and 3, so none lies between 10 and 20. Finding none is a success with
  // M = 0, and with no column to report a single 100 follows the 60, although vectors were asked
  // for.
  call.vl = 10.0;
  call.vu = 20.0;
  call.run();
  EXPECT_EQ(call.info, 0);
  EXPECT_EQ(call.m, 0);
  EXPECT_EQ(percentages(), (std::vector<int>{0, 3, 60, 100}));
}

}  // namespace
