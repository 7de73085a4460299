// EIGSOLVE on random problems against a direct call of the LAPACK driver and
// against the steps of the solution called one by one, on copies of the same
// matrices, and the eigen-equations themselves.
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

// Copies of the problem's upper triangles and the arrays of one solution,
// for the reference calls.
struct ReferenceCall {
  int32_t n;
  std::vector<double> a, b, work;
  std::vector<int32_t> iwork, ifail;
  Reference r;

  ReferenceCall(const Problem& p, int32_t lwork)
      : n(p.n), work(lwork), iwork(5 * p.n), ifail(p.n) {
    load_upper(p, a, b);
    r.w.assign(n, 0.0);
    r.z.assign(static_cast<std::size_t>(n) * n, 0.0);
  }
};

Reference direct_driver(const Problem& p, char jobz, char range, double vl, double vu,
                        int32_t il, int32_t iu, int32_t lwork) {
  ReferenceCall c(p, lwork);
  const int32_t itype = 1;
  const double abstol = 0.0;
  dsygvx_(&itype, &jobz, &range, "U", &c.n, c.a.data(), &c.n, c.b.data(), &c.n, &vl, &vu, &il,
          &iu, &abstol, &c.r.m, c.r.w.data(), c.r.z.data(), &c.n, c.work.data(), &lwork,
          c.iwork.data(), c.ifail.data(), &c.r.info, 1, 1, 1);
  return c.r;
}

// The steps of the solution called as such, with the triangular solve of
// each eigenvector column on its own: the Cholesky factor, the reduction,
// the eigen-solution of the reduced matrix (same workspace), the solves.
Reference one_column_at_a_time(const Problem& p, char range, double vl, double vu, int32_t il,
                               int32_t iu, int32_t lwork) {
  ReferenceCall c(p, lwork);
  const int32_t itype = 1, column = 1;
  const double abstol = 0.0, one = 1.0;
  dpotrf_("U", &c.n, c.b.data(), &c.n, &c.r.info, 1);
  if (c.r.info != 0) return c.r;
  dsygst_(&itype, "U", &c.n, c.a.data(), &c.n, c.b.data(), &c.n, &c.r.info, 1);
  dsyevx_("V", &range, "U", &c.n, c.a.data(), &c.n, &vl, &vu, &il, &iu, &abstol, &c.r.m,
          c.r.w.data(), c.r.z.data(), &c.n, c.work.data(), &lwork, c.iwork.data(),
          c.ifail.data(), &c.r.info, 1, 1, 1);
  for (int j = 0; j < c.r.m; ++j) {
    dtrsm_("L", "U", "N", "N", &c.n, &column, &one, c.b.data(), &c.n,
           c.r.z.data() + static_cast<std::size_t>(j) * c.n, &c.n, 1, 1, 1, 1);
  }
  return c.r;
}

// The largest difference of column k of x from column k of y, relative to
// the largest element of y's column.
double column_difference(const std::vector<double>& x, const std::vector<double>& y, int n,
                         int k) {
  double difference = 0.0, size = 0.0;
  for (int i = 0; i < n; ++i) {
    const std::size_t e = static_cast<std::size_t>(k) * n + i;
    difference = std::max(difference, std::fabs(x[e] - y[e]));
    size = std::max(size, std::fabs(y[e]));
  }
  return difference / size;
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

  // Relative to the largest eigenvalue in magnitude.
  const double scale = max_abs(all.w);
  for (int k = 0; k < m; ++k) {
    EXPECT_LE(std::fabs(call.w[k] - ref.w[k]), 1e-13 * scale) << "eigenvalue " << k;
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

  // Every pair: |A*x - lambda*B*x| <= 1e-12 |A| |x| (maximum norms) and,
  // tighter for small N, within 10 N eps (|A| + |lambda| |B|) |x|; Z'*B*Z = I
  // to within 1e-12 and 100 N eps.
  double norm_a = 0.0;
  for (int i = 0; i < n; ++i) {
    double row = 0.0;
    for (int j = 0; j < n; ++j) row += std::fabs(p.a[j * n + i]);
    norm_a = std::max(norm_a, row);
  }
  std::vector<double> bz(static_cast<std::size_t>(n) * m);
  for (int k = 0; k < m; ++k) {
    const double* x = &call.z[static_cast<std::size_t>(k) * n];
    const double norm_x = max_abs(std::vector<double>(x, x + n));
    double residual = 0.0;
    for (int i = 0; i < n; ++i) {
      double ax = 0.0, bx = 0.0;
      for (int j = 0; j < n; ++j) {
        ax += p.a[j * n + i] * x[j];
        bx += p.b[j * n + i] * x[j];
      }
      bz[static_cast<std::size_t>(k) * n + i] = bx;
      residual = std::max(residual, std::fabs(ax - call.w[k] * bx));
    }
    EXPECT_LE(residual, 1e-12 * norm_a * norm_x) << "eigenpair " << k;
    EXPECT_LE(residual, 10.0 * n * kEps * (norm_a + std::fabs(call.w[k]) * norm_b) * norm_x)
        << "eigenpair " << k;
  }

  double worst_orthonormality = 0.0;
  for (int k = 0; k < m; ++k) {
    for (int l = 0; l < m; ++l) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += call.z[static_cast<std::size_t>(k) * n + i] * bz[l * n + i];
      worst_orthonormality = std::max(worst_orthonormality, std::fabs(s - (k == l ? 1.0 : 0.0)));
    }
  }
  EXPECT_LE(worst_orthonormality, std::min(1e-12, 100.0 * n * kEps));

  // The eigenvectors of the driver and of the one-column solves, column by
  // column, sign included: all start from the same eigenvectors of the
  // reduced matrix, only the blocking of the triangular solve differs.
  const Reference columns = one_column_at_a_time(p, range, vl, vu, il, iu, lwork);
  ASSERT_EQ(columns.info, 0);
  ASSERT_EQ(columns.m, m);
  for (int k = 0; k < m; ++k) {
    EXPECT_LE(column_difference(call.z, columns.z, n, k), 1e-13) << "against one-column solves, " << k;
    EXPECT_LE(column_difference(call.z, ref.z, n, k), 1e-13) << "against the driver, " << k;
  }
}

std::vector<AccuracyCase> accuracy_cases() {
  std::vector<AccuracyCase> cases;
  for (int32_t n : {1, 2, 7, 40, 130, 500}) {
    for (int32_t job : {0, 1}) {
      for (int32_t range : {0, 1, 2}) cases.push_back({n, job, range});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomProblems, Accuracy, ::testing::ValuesIn(accuracy_cases()),
                         case_name);

}  // namespace
