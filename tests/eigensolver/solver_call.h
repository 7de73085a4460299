// A host of EIGSOLVE for the tests: the arguments of one call with arrays of
// the sizes the host provides, its progress going to the tests' dialog.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "eigensolver/lapack.h"
#include "norva_eigsol.h"
#include "tests/eigensolver/progress_dialog.h"

namespace eigsol_test {

inline int32_t dsytrd_block_size(int32_t n) {
  const int32_t ispec = 1, unused = -1;
  return ilaenv_(&ispec, "DSYTRD", "U", &n, &unused, &unused, &unused, 6, 1);
}

struct SolverCall {
  int32_t job = 1;
  int32_t range = 0;
  int32_t n = 0;
  std::vector<double> a, b;
  double vl = 0.0, vu = 0.0;
  int32_t il = 1, iu = 1;
  double abstol = 0.0;
  int32_t m = -99;
  std::vector<double> w, z, work;
  int32_t lwork = 0;
  std::vector<int32_t> iwork, ifail;
  int32_t info = -999;
  int32_t dialog = ProgressDialog::instance().handle();
  int32_t control = ProgressDialog::instance().control();

  // Arrays for order n (at least one element each), zero matrices,
  // LWORK = max(1, 8n).
  explicit SolverCall(int32_t order, int32_t job_code = 1, int32_t range_code = 0)
      : job(job_code), range(range_code), n(order) {
    const std::size_t k = static_cast<std::size_t>(std::max(order, 1));
    a.assign(k * k, 0.0);
    b.assign(k * k, 0.0);
    w.assign(k, -7.0);
    z.assign(k * k, -7.0);
    lwork = std::max(1, 8 * std::max(order, 0));
    work.assign(static_cast<std::size_t>(std::max(lwork, 1)), 0.0);
    iwork.assign(5 * k, 0);
    ifail.assign(k, -1);
  }

  double& A(int i, int j) { return a[static_cast<std::size_t>(j) * n + i]; }
  double& B(int i, int j) { return b[static_cast<std::size_t>(j) * n + i]; }
  double& Z(int i, int j) { return z[static_cast<std::size_t>(j) * n + i]; }

  void run() {
    EIGSOLVE(&job, &range, &n, a.data(), b.data(), &vl, &vu, &il, &iu, &abstol, &m, w.data(),
             z.data(), work.data(), &lwork, iwork.data(), ifail.data(), &info, &dialog,
             &control);
  }
};

}  // namespace eigsol_test
