// EIGSOLVE against a direct call of the LAPACK driver DSYGVX on the same
// inputs, the same LWORK and the same BLAS: all eigenpairs and the lowest
// tenth of them, for N = 500, 1000, 2000, each with one BLAS thread and with
// the machine's threads. The inputs are copied afresh before every timed call,
// outside the timing. At the end the medians of both sides over the
// repetitions, the ratio of the medians and the median of the paired ratios
// are printed.
//
//   eigsol_bench [--blas_threads=K[,K...]] [benchmark options]
//
// --blas_threads lists the OpenBLAS thread counts to run every case with
// (default: 1 and the count OpenBLAS starts with, which is the number of
// processors the process may run on, or OPENBLAS_NUM_THREADS). Each case sets
// its count through openblas_set_num_threads before it runs; without OpenBLAS
// the cases run once, with whatever threads the BLAS uses. Repetitions are
// interleaved at random unless the command line says otherwise, so that
// drifts of the machine hit all cases alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "eigensolver/lapack.h"
#include "norva_eigsol.h"

// Present only when the BLAS is OpenBLAS.
extern "C" void openblas_set_num_threads(int) __attribute__((weak));
extern "C" int openblas_get_num_threads() __attribute__((weak));

namespace {

struct Inputs {
  int32_t n = 0;
  std::vector<double> a, b;
};

// Random symmetric A; B symmetric with a dominant diagonal, so positive definite.
const Inputs& inputs(int32_t n) {
  static std::map<int32_t, Inputs> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  Inputs in;
  in.n = n;
  const std::size_t nn = static_cast<std::size_t>(n) * n;
  in.a.assign(nn, 0.0);
  in.b.assign(nn, 0.0);
  std::mt19937_64 gen(20240u + static_cast<unsigned>(n));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> row_sum(n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      const double aij = u(gen), bij = 0.1 * u(gen);
      in.a[j * n + i] = in.a[i * n + j] = aij;
      in.b[j * n + i] = in.b[i * n + j] = bij;
      row_sum[i] += std::abs(bij);
      row_sum[j] += std::abs(bij);
    }
    in.a[j * n + j] = u(gen);
  }
  for (int j = 0; j < n; ++j) in.b[j * n + j] = 1.0 + row_sum[j];
  return cache.emplace(n, std::move(in)).first->second;
}

int32_t optimal_lwork(int32_t n) {
  const int32_t ispec = 1, unused = -1;
  const int32_t nb = ilaenv_(&ispec, "DSYTRD", "U", &n, &unused, &unused, &unused, 6, 1);
  return std::max(8 * n, (nb + 3) * n);
}

// One problem and the arrays of one call, for either side.
struct Call {
  int32_t n, range_code, il, iu, lwork;
  std::vector<double> a, b, w, z, work;
  std::vector<int32_t> iwork, ifail;
  int32_t m = 0, info = 0;

  Call(int32_t order, int32_t range)
      : n(order), range_code(range), il(1), iu(range == 0 ? order : order / 10),
        lwork(optimal_lwork(order)), a(static_cast<std::size_t>(order) * order),
        b(a.size()), w(order), z(a.size()), work(lwork), iwork(5 * order), ifail(order) {}

  void load(const Inputs& in) {
    std::copy(in.a.begin(), in.a.end(), a.begin());
    std::copy(in.b.begin(), in.b.end(), b.begin());
  }

  void eigsolve() {
    const int32_t job = 1, dialog = 0, control = 0;
    const double vl = 0.0, vu = 0.0, abstol = 0.0;
    EIGSOLVE(&job, &range_code, &n, a.data(), b.data(), &vl, &vu, &il, &iu, &abstol, &m,
             w.data(), z.data(), work.data(), &lwork, iwork.data(), ifail.data(), &info,
             &dialog, &control);
  }

  void dsygvx() {
    const int32_t itype = 1;
    const double vl = 0.0, vu = 0.0, abstol = 0.0;
    const char range = range_code == 0 ? 'A' : 'I';
    dsygvx_(&itype, "V", &range, "U", &n, a.data(), &n, b.data(), &n, &vl, &vu, &il, &iu,
            &abstol, &m, w.data(), z.data(), &n, work.data(), &lwork, iwork.data(),
            ifail.data(), &info, 1, 1, 1);
  }

  bool solved() const { return info == 0 && m == iu - il + 1; }
};

// Each iteration times both sides back to back on fresh copies of the same
// inputs, in alternating order, so that both see the same state of the
// machine. The iteration time is EIGSOLVE's; the counters carry both sides'
// times per call and their ratio, and are aggregated over the repetitions
// like the time (their medians give the ratio of the medians).
void compare(benchmark::State& state, int32_t n, int32_t range_code, int threads) {
  using clock = std::chrono::steady_clock;
  if (threads > 0) openblas_set_num_threads(threads);
  static unsigned long order = 0;  // alternates across iterations and repetitions
  const Inputs& in = inputs(n);
  Call call(n, range_code);
  double eig_total = 0.0, ref_total = 0.0;
  bool ok = true;
  for (auto _ : state) {
    double eig = 0.0, ref = 0.0;
    for (int k = 0; k < 2; ++k) {
      const bool eig_turn = ((order + k) % 2) == 0;
      call.load(in);
      const auto start = clock::now();
      if (eig_turn) {
        call.eigsolve();
      } else {
        call.dsygvx();
      }
      const double seconds = std::chrono::duration<double>(clock::now() - start).count();
      benchmark::DoNotOptimize(call.z.data());
      benchmark::ClobberMemory();
      ok = ok && call.solved();
      (eig_turn ? eig : ref) = seconds;
    }
    ++order;
    state.SetIterationTime(eig);
    eig_total += eig;
    ref_total += ref;
  }
  if (!ok) {
    state.SkipWithError("solution failed");
    return;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["EIGSOLVE_ms"] = 1e3 * eig_total / iterations;
  state.counters["DSYGVX_ms"] = 1e3 * ref_total / iterations;
  state.counters["ratio"] = eig_total / ref_total;
}

// Console output as usual; the medians are kept for the closing table.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      Medians& m = medians_[run.run_name.function_name];
      for (const auto& [key, counter] : run.counters) {
        if (key == "EIGSOLVE_ms") m.eig = counter.value;
        if (key == "DSYGVX_ms") m.ref = counter.value;
        if (key == "ratio") m.ratio = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    std::printf("\n%-22s %12s %12s %18s %18s\n", "case", "EIGSOLVE ms", "DSYGVX ms",
                "ratio of medians", "median of ratios");
    for (const auto& [name, m] : medians_) {
      if (m.ref <= 0.0) continue;
      std::printf("%-22s %12.1f %12.1f %18.4f %18.4f\n", name.c_str(), m.eig, m.ref,
                  m.eig / m.ref, m.ratio);
    }
  }

 private:
  struct Medians {
    double eig = 0.0, ref = 0.0, ratio = 0.0;
  };
  std::map<std::string, Medians> medians_;
};

// The thread counts of --blas_threads=K[,K...].
std::vector<int> thread_counts(const char* list) {
  std::vector<int> counts;
  for (const char* p = list; *p != '\0';) {
    char* end = nullptr;
    const long k = std::strtol(p, &end, 10);
    if (end == p) break;
    if (k > 0) counts.push_back(static_cast<int>(k));
    p = *end == ',' ? end + 1 : end;
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  bool interleaving_given = false;
  std::vector<int> threads;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--blas_threads=", 15) == 0) {
      threads = thread_counts(argv[i] + 15);
      continue;
    }
    if (std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0) {
      interleaving_given = true;
    }
    args.push_back(argv[i]);
  }
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (!interleaving_given) args.push_back(interleave);
  const bool openblas = openblas_set_num_threads != nullptr && openblas_get_num_threads != nullptr;
  if (!openblas) {
    threads = {0};  // the BLAS's own choice
  } else if (threads.empty()) {
    const int machine = openblas_get_num_threads();
    threads = {1};
    if (machine > 1) threads.push_back(machine);
  }

  EIGSOLVE_SET_SENDER(nullptr);
  for (int32_t n : {500, 1000, 2000}) {
    const int repetitions = n >= 2000 ? 9 : n >= 1000 ? 21 : 31;
    const int iterations = n >= 2000 ? 1 : n >= 1000 ? 2 : 4;
    for (int32_t range_code : {0, 1}) {
      for (int k : threads) {
        std::string name = std::string(range_code == 0 ? "all/" : "tenth/") + std::to_string(n);
        if (k > 0) name += "/threads:" + std::to_string(k);
        benchmark::RegisterBenchmark(name.c_str(), compare, n, range_code, k)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->DisplayAggregatesOnly(true);
      }
    }
  }

  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
