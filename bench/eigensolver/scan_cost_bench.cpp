// The cost of EIGSOLVE's scan of A and B for entries that are not finite,
// beside the solution it guards, at N = 500 and 1000.
//
// The scan is timed through the exported routine: a call whose only illegal
// value is a NaN at B(N, N), the last entry read, scans both upper triangles
// whole and then ends with INFO = -8, so its time bounds the scan's (its
// illegal-value line goes to /dev/null). Each iteration times one solution
// on fresh copies of the inputs and then the refused call; "scan_percent" is
// the share of the one in the other. Two solutions: all eigenpairs, and the
// lowest tenth of the eigenvalues without vectors (the cheapest the host
// asks for).
//
//   eigsol_scan_bench [--blas_threads=K] [benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "eigensolver/lapack.h"
#include "norva_eigsol.h"

// Present only when the BLAS is OpenBLAS.
extern "C" void openblas_set_num_threads(int) __attribute__((weak));

namespace {

// Random symmetric A; B symmetric with a dominant diagonal.
void make_problem(int32_t n, std::vector<double>& a, std::vector<double>& b) {
  const std::size_t nn = static_cast<std::size_t>(n) * n;
  a.assign(nn, 0.0);
  b.assign(nn, 0.0);
  std::mt19937_64 gen(4711u + static_cast<unsigned>(n));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      a[j * n + i] = a[i * n + j] = u(gen);
      b[j * n + i] = b[i * n + j] = 0.1 * u(gen);
    }
    a[j * n + j] = u(gen);
    b[j * n + j] = 1.0 + 0.1 * n;
  }
}

struct Call {
  int32_t n, job, range, il = 1, iu, lwork;
  std::vector<double> a, b, w, z, work;
  std::vector<int32_t> iwork, ifail;
  int32_t m = 0, info = 0;

  Call(int32_t order, int32_t job_code, int32_t range_code)
      : n(order), job(job_code), range(range_code), iu(range_code == 0 ? order : order / 10),
        w(order), z(static_cast<std::size_t>(order) * order), iwork(5 * order), ifail(order) {
    const int32_t ispec = 1, unused = -1;
    const int32_t nb = ilaenv_(&ispec, "DSYTRD", "U", &n, &unused, &unused, &unused, 6, 1);
    lwork = std::max(8 * n, (nb + 3) * n);
    work.assign(lwork, 0.0);
  }

  void run() {
    const int32_t dialog = 0, control = 0;
    const double vl = 0.0, vu = 0.0, abstol = 0.0;
    EIGSOLVE(&job, &range, &n, a.data(), b.data(), &vl, &vu, &il, &iu, &abstol, &m, w.data(),
             z.data(), work.data(), &lwork, iwork.data(), ifail.data(), &info, &dialog, &control);
  }
};

// Standard output to /dev/null while it lives.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(1)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }

 private:
  int saved_;
};

void scan_share(benchmark::State& state, int32_t n, int32_t job, int32_t range) {
  using clock = std::chrono::steady_clock;
  std::vector<double> a, b;
  make_problem(n, a, b);
  Call solve(n, job, range), refused(n, job, range);
  refused.a = a;
  refused.b = b;
  refused.b[static_cast<std::size_t>(n) * n - 1] = std::numeric_limits<double>::quiet_NaN();
  const int scans = 10;  // refused calls per iteration, for a steadier figure
  double solve_total = 0.0, scan_total = 0.0;
  bool ok = true;
  for (auto _ : state) {
    solve.a = a;
    solve.b = b;
    auto start = clock::now();
    solve.run();
    const double solve_seconds = std::chrono::duration<double>(clock::now() - start).count();
    benchmark::DoNotOptimize(solve.w.data());
    ok = ok && solve.info == 0 && solve.m == solve.iu - solve.il + 1;
    double scan_seconds = 0.0;
    {
      QuietStdout quiet;
      start = clock::now();
      for (int k = 0; k < scans; ++k) refused.run();
      scan_seconds = std::chrono::duration<double>(clock::now() - start).count() / scans;
    }
    ok = ok && refused.info == -8;
    state.SetIterationTime(solve_seconds);
    solve_total += solve_seconds;
    scan_total += scan_seconds;
  }
  if (!ok) {
    state.SkipWithError("unexpected INFO or M");
    return;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["solve_ms"] = 1e3 * solve_total / iterations;
  state.counters["scan_ms"] = 1e3 * scan_total / iterations;
  state.counters["scan_percent"] = 100.0 * scan_total / solve_total;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  int blas_threads = 0;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--blas_threads=", 15) == 0) {
      blas_threads = std::atoi(argv[i] + 15);
      continue;
    }
    args.push_back(argv[i]);
  }
  if (blas_threads > 0 && openblas_set_num_threads != nullptr) openblas_set_num_threads(blas_threads);

  EIGSOLVE_SET_SENDER(nullptr);
  const struct {
    const char* name;
    int32_t job, range;
  } solutions[] = {{"all_vectors", 1, 0}, {"tenth_values", 0, 1}};
  for (int32_t n : {500, 1000}) {
    for (const auto& c : solutions) {
      const std::string name = std::string("scan_share/") + c.name + "/" + std::to_string(n);
      benchmark::RegisterBenchmark(name.c_str(), scan_share, n, c.job, c.range)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(n >= 1000 ? 2 : 4)
          ->Repetitions(5)
          ->DisplayAggregatesOnly(true);
    }
  }

  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
