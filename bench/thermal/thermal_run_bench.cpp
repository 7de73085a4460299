// The thermal run's increment on square composite meshes of 30, 60 and 90
// lines per direction (steel below, concrete above, the fire under the
// steel); the setup and the per-increment step of a void of 40 to 200 wall
// nodes; the whole sample and hollow sections for 0.5 h through
// FLAMMACALC; and the reset of the tables that starts every call.
//
//   build/bench/thermal/thermal_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flamma.h"
#include "thermal/flamma_state.h"

namespace {

const char* const kSteel =
    "STEEL_BFL\nF 7 19 0 1.0\n0 54  200 47.34  400 40.68  600 34.02 800 27.3  1200 27.3  1400 27.3\n"
    "0 0.0  100 99994.1  200 211167.9  300 330507.9 400 457905.0  500 596154.8  600 750957.2  650 836325.5 "
    "700 932746.3  720 982976.0  735 1055559.0  750 1133930.7 775 1196271.3  800 1243464.0  850 1324062.2  "
    "900 1397112.6 1000 1538848.7  1200 1822320.9  1400 2105793.1\n";
const char* const kConcrete =
    "CONCRETE_N\nT 11 12 0 1.0\n0 2  100 1.766  200 1.553  300 1.361 400 1.191  500 1.042  600 0.9146  800 0.724 "
    "1000 0.619  1200 0.5996  1400 0.6\n0 0.0  100 57500.0  115 76854.8  150 117168.2 200 158128.5  300 221809.7  "
    "400 287567.3  600 419865.3 800 549703.5  1000 677081.9  1200 802000.7  1400 925689.6\n";

struct Folder {
  std::string dir;
  Folder() {
    char tmpl[] = "/tmp/thermal_bench_XXXXXX";
    dir = std::string(mkdtemp(tmpl)) + "/";
  }
  ~Folder() { std::filesystem::remove_all(dir); }
  void call(float dre) const {
    std::vector<std::int16_t> folder(200, ' ');
    for (std::size_t i = 0; i < dir.size(); ++i) folder[i] = static_cast<unsigned char>(dir[i]);
    static std::vector<float> thist(90 * 90 * 82);
    static std::vector<std::int16_t> seg(89 * 89);
    static float curves[4][400], rroom[40], lines[2][90], strength[8];
    static std::int16_t ncurve[40], i_sec = 1;
    FLAMMACALC(&dre, folder.data(), thist.data(), seg.data(), seg.data(), seg.data(), nullptr, curves[0], curves[1],
               curves[2], curves[3], rroom, ncurve, &i_sec, strength, lines[0], lines[1]);
  }
};

// lines by lines, 10 mm apart; the lower third steel, the rest concrete; the
// bottom face in the fire, the top face in ambient air.
std::string square_section(int lines) {
  const double extent = (lines - 1) * 0.01, steel = (lines / 3) * 0.01;
  std::ostringstream s;
  s << "F 0.01 0.01 " << extent << " " << extent << " 3 0 0 0\n"
    << "F 0 0 " << extent << " " << steel << "\nF 0 " << steel << " " << extent << " " << extent << "\n"
    << "AIR\nF 2 2 0 1.0\n0 0.024 1400 0.1\n0 0 1400 469\n"
    << kSteel << kConcrete << "2\n1 " << lines << " 0.7 25 1\n";
  for (int i = 1; i <= lines; ++i) s << (i - 1) * lines + 1 << " ";
  s << "\n2 " << lines << " 0.7 4 1\n";
  for (int i = 1; i <= lines; ++i) s << i * lines << " ";
  s << "\n2\nT 1\nF 2\nNO VOIDS\n";
  return s.str();
}

// Reads the section through FLAMMACALC, then runs increments at 0.5 h of
// fire without print times, the time held there so that the section stays
// within its tables however long the benchmark runs.
void BM_Increment(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Folder folder;
  std::ofstream(folder.dir + "flamma.dat") << square_section(lines);
  folder.call(0.0f);
  flamma::FlammaState& s = flamma::state();
  flamma::Workspace& w = s.ws;
  if (s.lines.IX != lines || s.lines.IY != lines) {
    state.SkipWithError("the mesh has other lines than asked for");
    return;
  }
  flamma::set_fire_type(s.fire, "ISO834");
  s.fire.FDUR = 4.0f;
  s.time.NPT = 0;
  s.time.TEND = 1.0e9f;
  s.time.NINCMAX = INT_MAX;
  flamma::INIT_TEMPERATURES(s, s.lines.NN, w.TNODE(), w.TMAX(), w.NODE_SPARE(), w.NODREG());
  flamma::PREPARE_BAND(s, s.lines.NN, s.lines.NB, w.BAND());
  flamma::START_ENTHALPIES(s);
  flamma::RunValues& rv = s.timerun;
  rv.NINC = 0;
  rv.DTIME = 0.0f;
  rv.GOON = 1;
  try {
    for (int warm = 0; warm < 200; ++warm) {
      rv.TIME = 0.5f;
      flamma::INCREMENT(s);
    }
    for (auto _ : state) {
      rv.TIME = 0.5f;
      flamma::INCREMENT(s);
    }
  } catch (...) {
    state.SkipWithError("the run ended");
  }
  state.counters["nodes"] = s.lines.NN;
  state.counters["per_node"] =
      benchmark::Counter(s.lines.NN, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Increment)->Arg(30)->Arg(60)->Arg(90)->Unit(benchmark::kMicrosecond);

// A steel plate with a square hole of `side` cells of 1/64 m, one cell of
// steel round it; the hole is a closed void of 4 side segments.
std::string holed_section(int side) {
  const double cell = 1.0 / 64.0, extent = (side + 2) * cell;
  std::ostringstream s;
  s << "F " << cell << " " << cell << " " << extent << " " << extent << " 2 0 0 0\n"
    << "T " << cell << " " << cell << " " << extent - cell << " " << extent - cell << "\n"
    << kSteel << "1\n1 " << 4 * side + 1 << " 0.7 4 1\n";
  const int lines = side + 3;
  auto node = [lines](int i, int j) { return (i - 1) * lines + j; };  // x-line i, y-line j
  for (int i = 2; i <= side + 2; ++i) s << node(i, 2) << " ";
  for (int j = 3; j <= side + 2; ++j) s << node(side + 2, j) << " ";
  for (int i = side + 1; i >= 2; --i) s << node(i, side + 2) << " ";
  for (int j = side + 1; j >= 2; --j) s << node(2, j) << " ";
  s << "\n0\nVOID\n1\nF F 1 0 0 0\n";
  return s.str();
}

// Reads the holed plate through FLAMMACALC, which sets its void up once.
bool load_holed(benchmark::State& state, const Folder& folder, int side) {
  std::ofstream(folder.dir + "flamma.dat") << holed_section(side);
  folder.call(0.0f);
  if (flamma::state().voids.NVNODE[0] != 4 * side) {
    state.SkipWithError("the void was not set up");
    return false;
  }
  state.counters["wall_nodes"] = 4 * side;
  return true;
}

// The enclosure of one void: view factors, inversion, product, node matrix.
void BM_VoidSetup(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Folder folder;
  if (!load_holed(state, folder, side)) return;
  flamma::FlammaState& s = flamma::state();
  for (auto _ : state) {
    flamma::VOID_EXCHANGE_SETUP(s, s.ws.XN(), s.ws.YN());
    benchmark::DoNotOptimize(s.voids.VEXCH[0]);
  }
}
BENCHMARK(BM_VoidSetup)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// One increment's void step: radiation and the air iteration, the walls
// alternating between two fields 50 degC apart so that the air is found
// anew from the other field's value each time.
void BM_VoidStep(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Folder folder;
  if (!load_holed(state, folder, side)) return;
  flamma::FlammaState& s = flamma::state();
  flamma::RealArray TNODE = s.ws.TNODE(), QEXT = s.ws.QEXT();
  const flamma::VoidState& vs = s.voids;
  int call = 0;
  for (auto _ : state) {
    const float base = (call++ % 2 == 0) ? 500.0f : 550.0f;
    for (int k = 0; k < vs.NVNODE[0]; ++k) TNODE[vs.VNODES[k]] = base + static_cast<float>(k % 17);
    flamma::VOID_STEP(s, TNODE, QEXT);
    benchmark::DoNotOptimize(QEXT[vs.VNODES[0]]);
  }
}
BENCHMARK(BM_VoidStep)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_SampleSection(benchmark::State& state) {
  Folder folder;
  std::ifstream in(FLAMMA_SAMPLE_DAT, std::ios::binary);
  std::ofstream(folder.dir + "flamma.dat", std::ios::binary) << in.rdbuf();
  for (auto _ : state) folder.call(0.5f);
}
BENCHMARK(BM_SampleSection)->Unit(benchmark::kMillisecond);

void BM_HollowSection(benchmark::State& state) {
  Folder folder;
  std::ifstream in(FLAMMA_HOLLOW_DAT, std::ios::binary);
  std::ofstream(folder.dir + "flamma.dat", std::ios::binary) << in.rdbuf();
  for (auto _ : state) folder.call(0.5f);
}
BENCHMARK(BM_HollowSection)->Unit(benchmark::kMillisecond);

// What every call after the first spends to put the tables back to their
// load state, against the sample section's call above.
void BM_LoadStateReset(benchmark::State& state) {
  flamma::FlammaState& s = flamma::state();
  for (auto _ : state) {
    flamma::reset_to_load_state(s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoadStateReset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
