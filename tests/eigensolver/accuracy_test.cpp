// EIGSOLVE on random problems against a direct call of the LAPACK driver on
// copies of the same matrices, and the eigen-equations themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/eigensolver/solver_call.h"

namespace {

using eigsol_test::SolverCall;

constexpr double kEps = std::numeric_limits<double>::epsilon();

struct Problem {
  int32_t n;
  std::vector<double> a, b;  // full symmetric matrices
};

Problem make_problem(int32_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Problem p{n, std::vector<double>(static_cast<std::size_t>(n) * n),
            std::vector<double>(static_cast<std::size_t>(n) * n)};
  // B = C*C'/n + I: symmetric positive definite, condition a few units.
  std::vector<double> c(static_cast<std::size_t>(n) * n);
  for (auto& v : c) v = u(gen);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) {
      const double aij = u(gen);
      p.a[j * n + i] = p.a[i * n + j] = aij;
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += c[k * n + i] * c[k * n + j];
      const double bij = s / n + (i == j ? 1.0 : 0.0);
      p.b[j * n + i] = p.b[i * n + j] = bij;
    }
  }
  return p;
}

// The upper triangles of the problem; the strictly lower ones hold NaN, which
// must never be read.
void load_upper(const Problem& p, std::vector<double>& a, std::vector<double>& b) {
  const int n = p.n;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  a.assign(p.a.size(), nan);
  b.assign(p.b.size(), nan);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) {
      a[j * n + i] = p.a[j * n + i];
      b[j * n + i] = p.b[j * n + i];
    }
  }
}

double max_abs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

struct Reference {
  int32_t info = -999, m = -1;
  std::vector<double> w, z;
};

Reference direct_driver(const Problem& p, char jobz, char range, double vl, double vu,
                        int32_t il, int32_t iu, int32_t lwork) {
  const int32_t n = p.n, itype = 1;
  std::vector<double> a, b;
  load_upper(p, a, b);
  Reference r;
  r.w.assign(n, 0.0);
  r.z.assign(static_cast<std::size_t>(n) * n, 0.0);
  std::vector<double> work(lwork);
  std::vector<int32_t> iwork(5 * n), ifail(n);
  const double abstol = 0.0;
  dsygvx_(&itype, &jobz, &range, "U", &n, a.data(), &n, b.data(), &n, &vl, &vu, &il, &iu,
          &abstol, &r.m, r.w.data(), r.z.data(), &n, work.data(), &lwork, iwork.data(),
          ifail.data(), &r.info, 1, 1, 1);
  return r;
}

struct AccuracyCase {
  int32_t n;
  int32_t job;    // 0 values, 1 vectors
  int32_t range;  // 0 all, 1 index range, 2 interval
};

std::string case_name(const testing::TestParamInfo<AccuracyCase>& info) {
  const char* ranges[] = {"All", "Index", "Interval"};
  char name[48];
  std::snprintf(name, sizeof name, "N%d%s%s", static_cast<int>(info.param.n),
                info.param.job ? "Vectors" : "Values", ranges[info.param.range]);
  return name;
}

void PrintTo(const AccuracyCase& c, std::ostream* os) { *os << case_name({c, 0}); }

class Accuracy : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(Accuracy, AgreesWithDriverAndSolvesTheProblem) {
  const AccuracyCase c = GetParam();
  const int32_t n = c.n;
  const Problem p = make_problem(n, 1000u + static_cast<unsigned>(n));
  const int32_t lwork = std::max(8 * n, (eigsol_test::dsytrd_block_size(n) + 3) * n);

  // Interval and index range from the whole spectrum: about a third of it.
  const Reference all = direct_driver(p, 'N', 'A', 0.0, 0.0, 1, 1, lwork);
  ASSERT_EQ(all.info, 0);
  ASSERT_EQ(all.m, n);
  const int32_t il = n / 4 + 1;
  const int32_t iu = std::min(n, il + n / 3);
  double vl = all.w[0] - 1.0, vu = all.w[n - 1] + 1.0;
  if (n >= 5) {
    vl = 0.5 * (all.w[n / 5 - 1] + all.w[n / 5]);
    vu = 0.5 * (all.w[3 * n / 5 - 1] + all.w[3 * n / 5]);
  }

  SolverCall call(n, c.job, c.range);
  load_upper(p, call.a, call.b);
  call.vl = vl;
  call.vu = vu;
  call.il = il;
  call.iu = iu;
  call.lwork = lwork;
  call.work.assign(lwork, 0.0);
  call.run();

  const char jobz = c.job ? 'V' : 'N';
  const char range = "AIV"[c.range];
  const Reference ref = direct_driver(p, jobz, range, vl, vu, il, iu, lwork);
  ASSERT_EQ(ref.info, 0);
  ASSERT_EQ(call.info, 0);
  ASSERT_EQ(call.m, ref.m);
  ASSERT_GT(call.m, 0);
  if (c.range == 1) {
    EXPECT_EQ(call.m, iu - il + 1);
  }
  const int m = call.m;

  const double scale = max_abs(all.w);
  for (int k = 0; k < m; ++k) {
    EXPECT_LE(std::fabs(call.w[k] - ref.w[k]), 1e-12 * scale) << "eigenvalue " << k;
  }
  EXPECT_EQ(call.work[0], (eigsol_test::dsytrd_block_size(n) + 3) * static_cast<double>(n));

  // B comes back as its Cholesky factor: U'*U = B.
  double factor_error = 0.0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) {
      double s = 0.0;
      for (int k = 0; k <= i; ++k) s += call.b[i * n + k] * call.b[j * n + k];
      factor_error = std::max(factor_error, std::fabs(s - p.b[j * n + i]));
    }
  }
  const double norm_b = max_abs(p.b) * n;
  EXPECT_LE(factor_error, 10.0 * n * kEps * norm_b);

  if (!c.job) return;

  // |A*x - lambda*B*x| relative to (|A| + |lambda| |B|) |x|, and Z'*B*Z = I.
  const double norm_a = max_abs(p.a) * n;
  std::vector<double> bz(static_cast<std::size_t>(n) * m);
  double worst_residual = 0.0;
  for (int k = 0; k < m; ++k) {
    const double* x = &call.z[static_cast<std::size_t>(k) * n];
    const double norm_x = max_abs(std::vector<double>(x, x + n));
    for (int i = 0; i < n; ++i) {
      double ax = 0.0, bx = 0.0;
      for (int j = 0; j < n; ++j) {
        ax += p.a[j * n + i] * x[j];
        bx += p.b[j * n + i] * x[j];
      }
      bz[static_cast<std::size_t>(k) * n + i] = bx;
      const double lambda = call.w[k];
      const double r = std::fabs(ax - lambda * bx) /
                       ((norm_a + std::fabs(lambda) * norm_b) * norm_x * n * kEps);
      worst_residual = std::max(worst_residual, r);
    }
  }
  EXPECT_LE(worst_residual, 10.0);

  double worst_orthonormality = 0.0;
  for (int k = 0; k < m; ++k) {
    for (int l = 0; l < m; ++l) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += call.z[static_cast<std::size_t>(k) * n + i] * bz[l * n + i];
      worst_orthonormality = std::max(worst_orthonormality, std::fabs(s - (k == l ? 1.0 : 0.0)));
    }
  }
  EXPECT_LE(worst_orthonormality, 100.0 * n * kEps);

  // The same eigenvectors as the driver's, column by column.
  double worst_difference = 0.0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n) * m; ++k) {
    worst_difference = std::max(worst_difference, std::fabs(call.z[k] - ref.z[k]));
  }
  EXPECT_LE(worst_difference, 1e-9);
}

// The solution is the one its steps give when each is called as such: the
// Cholesky factor, the reduction, the eigen-solution of the reduced matrix
// and the triangular solve of each eigenvector column on its own. Stored
// values bit for bit, whatever the BLAS does with blocks of columns.
TEST(Steps, SolutionIsTheStepsOneColumnAtATimeBitForBit) {
  for (int32_t n : {50, 130}) {
    SCOPED_TRACE(n);
    const Problem p = make_problem(n, 77u + static_cast<unsigned>(n));
    const int32_t lwork = std::max(8 * n, (eigsol_test::dsytrd_block_size(n) + 3) * n);

    SolverCall call(n, 1, 0);
    load_upper(p, call.a, call.b);
    call.lwork = lwork;
    call.work.assign(lwork, 0.0);
    call.run();
    ASSERT_EQ(call.info, 0);
    ASSERT_EQ(call.m, n);

    std::vector<double> a, b;
    load_upper(p, a, b);
    const int32_t itype = 1, il = 1, iu = 1;
    const double vl = 0.0, vu = 0.0, abstol = 0.0, one = 1.0;
    int32_t info = 0, m = 0;
    std::vector<double> w(n), z(static_cast<std::size_t>(n) * n), work(lwork);
    std::vector<int32_t> iwork(5 * n), ifail(n);
    dpotrf_("U", &n, b.data(), &n, &info, 1);
    ASSERT_EQ(info, 0);
    dsygst_(&itype, "U", &n, a.data(), &n, b.data(), &n, &info, 1);
    dsyevx_("V", "A", "U", &n, a.data(), &n, &vl, &vu, &il, &iu, &abstol, &m, w.data(), z.data(),
            &n, work.data(), &lwork, iwork.data(), ifail.data(), &info, 1, 1, 1);
    ASSERT_EQ(info, 0);
    ASSERT_EQ(m, n);
    const int32_t column = 1;
    for (int j = 0; j < m; ++j)
      dtrsm_("L", "U", "N", "N", &n, &column, &one, b.data(), &n, z.data() + static_cast<std::size_t>(j) * n,
             &n, 1, 1, 1, 1);

    int differing = 0;
    for (std::size_t k = 0; k < z.size(); ++k) differing += call.z[k] != z[k];
    EXPECT_EQ(differing, 0) << "eigenvector elements that differ";
    EXPECT_EQ(call.w, w);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= j; ++i) EXPECT_EQ(call.b[j * n + i], b[j * n + i]);
  }
}

std::vector<AccuracyCase> accuracy_cases() {
  std::vector<AccuracyCase> cases;
  for (int32_t n : {1, 2, 7, 40, 130, 300}) {
    for (int32_t job : {0, 1}) {
      for (int32_t range : {0, 1, 2}) cases.push_back({n, job, range});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomProblems, Accuracy, ::testing::ValuesIn(accuracy_cases()),
                         case_name);

}  // namespace
