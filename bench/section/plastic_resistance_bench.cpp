// The resistance core on the largest grid, 89 by 89 cells of four
// materials under a temperature gradient, as FLAMMA evaluates it at each of
// its print times: the axial resistances alone (mode 1) and the full
// evaluation with both moment passes and the report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "section/plastic_resistance.h"

namespace {

using namespace resistance;

// Owns the arrays the benchmark hands to the core, so it has to outlive every call made with them.
struct Section {
  float tcomp[400] = {}, ttens[400] = {}, kcomp[400] = {}, ktens[400] = {}, rroom[40] = {};
  std::int16_t ncurve[40] = {};
  float x[kLines] = {}, y[kLines] = {};
  std::vector<float> tfield = std::vector<float>(kLines * kLines);
  std::vector<std::int16_t> seg = std::vector<std::int16_t>(kMaxCells * kMaxCells);

  Section() {
    const float temps[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
    const float steel[13] = {1, 1, 1, 1, 1, 0.78f, 0.47f, 0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0};
    for (int m = 1; m <= 4; ++m) {
      for (int p = 1; p <= 13; ++p) {
        tcomp[curve_index(m, p)] = ttens[curve_index(m, p)] = temps[p - 1];
        kcomp[curve_index(m, p)] = steel[p - 1];
        // Material 4 carries no tension at any temperature; the other three use the same factors
        // both ways.
        ktens[curve_index(m, p)] = m == 4 ? 0.0f : steel[p - 1];
      }
      // Each material has two entries here, and both curves have 13 points.
      ncurve[curve_index(m, 1)] = ncurve[curve_index(m, 2)] = 13;
      rroom[curve_index(m, 1)] = m == 4 ? 30.0f : 355.0f;
      rroom[curve_index(m, 2)] = m == 4 ? 0.0f : 355.0f;
    }
    for (int i = 0; i < kLines; ++i) x[i] = y[i] = 0.005f * static_cast<float>(i);
    // The temperature depends on the y-line only and drops 9 degrees per line: j = 50 gives 900 -
    // 450 = 450.
    for (int j = 0; j < kLines; ++j)
      for (int i = 0; i < kLines; ++i) tfield[j * kLines + i] = 900.0f - 9.0f * static_cast<float>(j);
    // Integer division splits the rows into four bands and keeps the number within 1 to 4: with 89
    // rows, j = 22 gives 1 + 88 / 89 = 1, j = 23 gives 1 + 92 / 89 = 2, and j = 88 gives 4.
    for (int j = 0; j < kMaxCells; ++j)
      for (int i = 0; i < kMaxCells; ++i) seg[j * kMaxCells + i] = static_cast<std::int16_t>(1 + (j * 4) / kMaxCells);
  }
};

void BM_PlasticResistance(benchmark::State& state) {
  // Static, so the tables are filled once and shared by both modes and by repeated entries into
  // this function.
  static Section s;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("resistance_bench_" + std::to_string(::getpid()) + ".res")).string();
  textrec::FileTable files;
  // Opened before the loop and closed after it, so neither is timed; all iterations share one open
  // report.
  files.open(textrec::Role::Report, path);
  const Setting at{{s.tcomp, s.ttens, s.kcomp, s.ktens, s.rroom, s.ncurve}, s.x, s.y, &files, textrec::Role::Report,
                   nullptr};
  const CoreInt mode = static_cast<CoreInt>(state.range(0));
  const CoreInt n = kMaxCells;
  float rmps = 0, rmpsp = 0, axtf = 0, axcf = 0;
  for (auto _ : state) {
    PLASTIC_RESISTANCE(at, n, n, s.seg.data(), s.tfield.data(), rmps, rmpsp, axtf, axcf, mode);
    benchmark::DoNotOptimize(axtf);
    benchmark::DoNotOptimize(rmps);
  }
  files.close(textrec::Role::Report);
  std::filesystem::remove(path);
  // Counts cells, 89 * 89 = 7921 per iteration, so the reported rate is cells per second.
  state.SetItemsProcessed(state.iterations() * kMaxCells * kMaxCells);
}
BENCHMARK(BM_PlasticResistance)->Arg(1)->Arg(2)->ArgName("mode");

}  // namespace

BENCHMARK_MAIN();
