// EIGSOLVE: A*x = lambda*B*x through the Cholesky factor of B, the reduced
// standard problem and the back-transformation of its eigenvectors, with
// progress reports around the library calls.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "eigensolver/lapack.h"
#include "eigensolver/progress.h"
#include "norva_eigsol.h"

namespace {

using eigsol::percentage;
using eigsol::report;
using eigsol::solver_state;

// The illegal-argument line of the driver that EIGSOLVE follows.
void write_illegal_argument(int32_t parameter) {
  std::printf(" ** On entry to %-6.6s parameter number %2d had an illegal value\n", "DSYGVX",
              static_cast<int>(parameter));
  std::fflush(stdout);
}

struct Arguments {
  const int32_t* job;
  const int32_t* range;
  const int32_t* n;
  double* a;
  double* b;
  const double* vl;
  const double* vu;
  const int32_t* il;
  const int32_t* iu;
  const double* abstol;
  int32_t* m;
  double* w;
  double* z;
  double* work;
  const int32_t* lwork;
  int32_t* iwork;
  int32_t* ifail;
  int32_t* info;
};

// True when an entry of the upper triangle of the n by n matrix a (leading
// dimension n) is infinite or not a number, that is has all exponent bits
// set. Adding 1 at the lowest exponent bit to the exponent field carries
// into the sign bit only then; the sums of a column are ORed without a
// branch, so that the loop runs in vector registers.
bool upper_triangle_not_finite(const double* a, int32_t n) {
  constexpr std::uint64_t exponent = 0x7ff0000000000000u, lowest = 0x0010000000000000u;
  constexpr std::uint64_t carry = 0x8000000000000000u;
  for (int32_t j = 0; j < n; ++j) {
    const double* column = a + static_cast<std::ptrdiff_t>(j) * n;
    std::uint64_t any = 0;
    for (int32_t i = 0; i <= j; ++i) any |= (std::bit_cast<std::uint64_t>(column[i]) & exponent) + lowest;
    if ((any & carry) != 0) return true;
  }
  return false;
}

// The argument checks in the order of the driver; the result is 0 or minus
// the driver's number of the first illegal parameter. A missing (null)
// argument that the call would read or write is illegal too; those checks
// come after the value checks, so that they never change a value's code.
// Last, a real that is not finite is illegal where the solution reads it:
// ABSTOL, and the upper triangles of A and B unless the call only asks for
// the workspace size (which reads neither matrix). LAPACK checks no entry,
// and would return success having found nothing.
int32_t check_arguments(const Arguments& x, char jobz, char range) {
  if (x.job == nullptr) return -2;
  if (x.range == nullptr) return -3;
  if (x.n == nullptr) return -5;
  const int32_t n = *x.n;
  if (n < 0) return -5;
  const int32_t lda = n;
  if (lda < std::max(1, n)) return -7;
  if (range == 'V') {
    if (x.vl == nullptr) return -10;
    if (x.vu == nullptr) return -11;
    if (!std::isfinite(*x.vl)) return -10;
    if (!std::isfinite(*x.vu)) return -11;
    if (!(*x.vu > *x.vl)) return -11;
  } else {
    if (range == 'I') {
      if (x.il == nullptr) return -12;
      if (x.iu == nullptr) return -13;
      // An IL beyond N is rejected here, as the driver does, rather than by
      // the eigen-solution after the factorisation.
      if (*x.il < 1 || *x.il > std::max(1, n)) return -12;
      if (*x.iu < std::min(n, *x.il) || *x.iu > n) return -13;
    }
    if (x.lwork == nullptr) return -20;
    const int64_t lwmin = std::max<int64_t>(1, int64_t{8} * n);
    if (*x.lwork < lwmin && *x.lwork != -1) return -20;
  }
  if (x.a == nullptr) return -6;
  if (x.b == nullptr) return -8;
  if (x.abstol == nullptr) return -14;
  if (x.m == nullptr) return -15;
  if (x.w == nullptr) return -16;
  if (jobz == 'V' && x.z == nullptr) return -17;
  if (x.work == nullptr) return -19;
  if (x.lwork == nullptr) return -20;
  if (x.iwork == nullptr) return -21;
  if (jobz == 'V' && x.ifail == nullptr) return -22;
  if (*x.lwork != -1) {
    if (upper_triangle_not_finite(x.a, n)) return -6;
    if (upper_triangle_not_finite(x.b, n)) return -8;
  }
  if (!std::isfinite(*x.abstol)) return -14;
  return 0;
}

void solve(const Arguments& x, const int32_t* dialog, const int32_t* control) {
  eigsol::start_from_load_state();
  // Run context.
  solver_state.dialog = dialog != nullptr ? *dialog : 0;
  solver_state.control = control != nullptr ? *control : 0;
  const char jobz = (x.job != nullptr && *x.job == 0) ? 'N' : 'V';
  char range = 'V';
  if (x.range != nullptr && *x.range == 0) range = 'A';
  if (x.range != nullptr && *x.range == 1) range = 'I';
  solver_state.jobz = jobz;
  solver_state.range = range;
  const int32_t itype = 1;
  const char uplo = 'U';

  report("EIGSOLVE", 0);
  if (x.info == nullptr) return;  // no status can be returned

  int32_t& info = *x.info;
  info = check_arguments(x, jobz, range);
  const int32_t n = info == 0 ? *x.n : 0;
  const int32_t lda = n;
  const int32_t ldb = n;
  const int32_t ldz = n;

  double optimal_work = 0.0;
  if (info == 0) {
    const int32_t ispec = 1;
    const int32_t unused = -1;
    const int32_t nb = ilaenv_(&ispec, "DSYTRD", "U", &n, &unused, &unused, &unused, 6, 1);
    optimal_work = static_cast<double>(nb + 3) * static_cast<double>(n);
    x.work[0] = optimal_work;
  }
  if (info != 0) {
    write_illegal_argument(-info);
    return;
  }
  if (*x.lwork == -1) return;

  int32_t& m = *x.m;
  m = 0;

  dpotrf_(&uplo, &n, x.b, &ldb, &info, 1);
  if (info != 0) {
    info = n + info;  // the order of the leading minor that is not positive definite
    return;
  }

  report("DSYGST", 3);
  dsygst_(&itype, &uplo, &n, x.a, &lda, x.b, &ldb, &info, 1);

  // The arguments that the range or the job leaves unused may be missing.
  const double vl = x.vl != nullptr ? *x.vl : 0.0;
  const double vu = x.vu != nullptr ? *x.vu : 0.0;
  const int32_t il = x.il != nullptr ? *x.il : 1;
  const int32_t iu = x.iu != nullptr ? *x.iu : 1;
  double z_unused = 0.0;
  int32_t ifail_unused = 0;
  double* z = x.z != nullptr ? x.z : &z_unused;
  int32_t* ifail = x.ifail != nullptr ? x.ifail : &ifail_unused;

  report("DSYEVX", eigsol::full_case() ? 10 : 60);
  dsyevx_(&jobz, &range, &uplo, &n, x.a, &lda, &vl, &vu, &il, &iu, x.abstol, &m, x.w, z,
          &ldz, x.work, x.lwork, x.iwork, ifail, &info, 1, 1, 1);

  if (jobz == 'V') {
    if (info > 0) m = info - 1;
    // x = inv(U)*y. Every column has its progress report; the columns from
    // one whose report is sent up to the next such column are solved in one
    // call right after the first of them is reported, so the solves are
    // blocked while the dialog sees each message before the columns it
    // announces. The reports of the other columns would send nothing.
    const int32_t first = 1;
    const int32_t p1 = eigsol::full_case() ? 80 : 98;
    const int32_t p2 = 100;
    const double one = 1.0;
    int32_t j = 1;
    while (j <= m) {
      report("DTRSM", percentage(&j, &first, &m, &p1, &p2));
      int32_t next = j + 1;
      while (next <= m && !eigsol::would_send(percentage(&next, &first, &m, &p1, &p2))) ++next;
      const int32_t columns = next - j;
      double* zj = z + static_cast<std::ptrdiff_t>(j - 1) * static_cast<std::ptrdiff_t>(n);
      dtrsm_("L", &uplo, "N", "N", &n, &columns, &one, x.b, &ldb, zj, &ldz, 1, 1, 1, 1);
      j = next;
    }
  }

  x.work[0] = optimal_work;
  report("EIGSOLVE", 100);
}

}  // namespace

extern "C" NORVA_EIGSOL_API void NORVA_EIGSOL_CALL EIGSOLVE(
    const int32_t* job, const int32_t* range, const int32_t* n, double* a, double* b,
    const double* vl, const double* vu, const int32_t* il, const int32_t* iu,
    const double* abstol, int32_t* m, double* w, double* z, double* work,
    const int32_t* lwork, int32_t* iwork, int32_t* ifail, int32_t* info,
    const int32_t* dialog, const int32_t* control) {
  try {
    const Arguments x{job, range, n, a, b, vl, vu, il, iu, abstol, m, w, z, work, lwork,
                      iwork, ifail, info};
    solve(x, dialog, control);
  } catch (...) {
    // Nothing in the solver throws; a host sender that does is stopped here.
  }
}
