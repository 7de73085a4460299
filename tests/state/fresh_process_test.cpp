// Every call of an exported routine gives what the same call gives in a
// fresh process. The four libraries are linked as a host links them, one
// instance each per process. A sequence of calls on different inputs runs in
// this process, in order (the libraries interleaved: a short analysis after
// a long one, shorter material tables after longer ones, refused calls in
// between, voids after none and back); then each call is made again alone in
// a child process of this program and the two outcomes are compared byte
// for byte: every output array (the host's arrays pre-filled, so that
// elements a call does not write compare too), every file in the call's
// folder, the console output and the progress messages.
//
// Both processes make a call in the same folder, emptied before it, so the
// files compare whole, the folder records included.
//
//   fresh_process_test                               the comparison (GoogleTest)
//   fresh_process_test --fresh-call NAME FOLDER FILE one call alone: its outcome to FILE
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/eigensolver/solver_call.h"
#include "tests/mesh_lines/orn_mesh_call.h"
#include "tests/section_library/sectres_host.h"
#include "tests/state/call_outcome.h"
#include "tests/state/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/thermal/thermal_fixtures.h"

namespace state_test {
namespace {

using flamma_test::file_text;

// Runs call with the console's standard output (and, when the host does not
// take it itself, the error stream) captured into the outcome.
template <class Call>
void console(Outcome& o, bool with_stderr, Call&& call) {
  testing::internal::CaptureStdout();
  if (with_stderr) testing::internal::CaptureStderr();
  call();
  if (with_stderr) o.text("stderr", testing::internal::GetCapturedStderr());
  o.text("stdout", testing::internal::GetCapturedStdout());
}

// ---------------------------------------------------------------- FLAMMACALC

const std::vector<float> kStrengths = {355, 355, 355, 355, 500, 30, 30, 0};

// One FLAMMACALC call in folder on input (none: no "flamma.dat" at all).
Outcome flammacalc(const std::string& folder, const std::optional<std::string>& input, float dre,
                   std::int16_t i_sec = 10, const std::vector<float>& strengths = kStrengths) {
  if (input) std::ofstream(folder + "flamma.dat", std::ios::binary) << *input;
  flamma_test::Host h;
  h.i_sec = i_sec;
  std::copy(strengths.begin(), strengths.end(), h.strength);
  Outcome o;
  console(o, false, [&] { h.call(dre, &folder); });
  o.text("stderr", h.err);
  o.array("THIST", h.thist, {90, 90, 82});
  o.array("SEG_INDEX_1", h.seg1);
  o.array("SEG_INDEX_2", h.seg2);
  o.array("SEG_INDEX_3", h.seg3);
  o.array("TCOMP", h.tcomp, {20, 20});
  o.array("TTENS", h.ttens, {20, 20});
  o.array("KCOMP", h.kcomp, {20, 20});
  o.array("KTENS", h.ktens, {20, 20});
  o.array("RROOM", h.rroom, {20, 2});
  o.array("NCURVE", h.ncurve, {20, 2});
  o.array("x-lines", h.xl);
  o.array("y-lines", h.yl);
  o.files(folder);
  return o;
}

// The two example sections.
std::string sample() { return file_text(FLAMMA_SAMPLE_DAT); }
std::string hollow() { return file_text(FLAMMA_HOLLOW_DAT); }

// "T V" pairs of a steel table of `points` points evenly from 0 degC to
// top, by linear interpolation in the given points of the steel's curve.
std::string steel_table(int points, float top, const std::vector<float>& t, const std::vector<float>& v) {
  std::string s;
  for (int k = 0; k < points; ++k) {
    const float at = top * static_cast<float>(k) / static_cast<float>(points - 1);
    std::size_t p = 1;
    while (p + 1 < t.size() && at > t[p]) ++p;
    const float value = v[p - 1] + (v[p] - v[p - 1]) * (at - t[p - 1]) / (t[p] - t[p - 1]);
    char pair[64];
    std::snprintf(pair, sizeof pair, "%.6g %.8g\n", static_cast<double>(at), static_cast<double>(value));
    s += pair;
  }
  return s;
}

// A steel plate 40 by 10 mm heated on both faces, as region 2 (a web of the
// section; region 1 only holds the rectangle's placeholder record), its
// conductivity and enthalpy given by tables of `points` points from 0 degC
// up to top. With conductivity_points 1 the material data are refused.
std::string plate(int points, float top, int conductivity_points = -1) {
  static const std::vector<float> t = {0, 200, 400, 600, 800, 1000, 1200, 1400};
  static const std::vector<float> k = {54, 47.34f, 40.68f, 34.02f, 27.3f, 27.3f, 27.3f, 27.3f};
  static const std::vector<float> h = {0, 211167.9f, 457905.0f, 750957.2f, 1243464.0f, 1538848.7f, 1822320.9f,
                                       2105793.1f};
  const int ntc = conductivity_points < 0 ? points : conductivity_points;
  flamma_test::Section s;
  s.geometry = "F 0.02 0.005 0.04 0.01 2 0 0 0\nF 0 0 0.04 0.01\n";
  s.materials = flamma_test::material("AIR", false, "0 0.024 1400 0.1", 2, "0 0 1400 469", 2) +
                flamma_test::material("STEEL_WEB", false, steel_table(ntc, top, t, k), ntc,
                                      steel_table(points, top, t, h), points);
  s.groups = "2\n1 3 0.7 25.0 1.0\n1 4 7\n2 3 0.7 25.0 1.0\n3 6 9\n";
  s.flow = "2\nT 1\nT 2\n";
  return s.text();
}

// The small square of the thermal tests, heated from below.
std::string small() { return flamma_test::small_section().text(); }

// ------------------------------------------------------------------- SECTRES

// A concrete kind as material m: 12 compression points, 2 tension points.
void concrete(sectres_test::Host& h, int m, float strength) {
  using sectres_test::at;
  const float temps[12] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
  const float factors[12] = {1, 1, 0.95f, 0.85f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f, 0.08f, 0.04f, 0.01f};
  for (int p = 1; p <= 12; ++p) {
    h.tcomp[at(m, p)] = temps[p - 1];
    h.kcomp[at(m, p)] = factors[p - 1];
  }
  h.ttens[at(m, 1)] = 20;
  h.ttens[at(m, 2)] = 1100;
  h.ktens[at(m, 1)] = 0.1f;
  h.ktens[at(m, 2)] = 0;
  h.rroom[at(m, 1)] = strength;
  h.rroom[at(m, 2)] = 0.1f * strength;
  h.ncurve[at(m, 1)] = 12;
  h.ncurve[at(m, 2)] = 2;
}

// SECTRES on a grid of columns by rows cells of lines 10 mm apart, the
// materials 0 to `materials` in a pattern, a field that warms with x and y.
Outcome sectres(const std::string& folder, std::int16_t columns, std::int16_t rows, int materials,
                std::int16_t mode, float factor3 = 1.0f, int bad_cell = -1) {
  sectres_test::Host h;
  h.dir = folder;
  h.steel(1, 355);
  h.steel(2, 235);
  concrete(h, 3, 30);
  h.steel(4, 500);
  h.cells(columns, rows, 1);
  for (std::size_t k = 0; k < h.seg.size(); ++k)
    h.seg[k] = static_cast<std::int16_t>((k * 7 + k / columns) % (materials + 1));
  if (bad_cell >= 0) h.seg[bad_cell] = 21;
  for (int i = 0; i < sectres_test::kL; ++i) h.x[i] = h.y[i] = 0.01f * static_cast<float>(i);
  for (int j = 0; j < sectres_test::kL; ++j)
    for (int i = 0; i < sectres_test::kL; ++i)
      h.tfield[j * sectres_test::kL + i] = 20.0f + 9.5f * static_cast<float>(i) + 13.25f * static_cast<float>(j);
  h.mode = mode;
  h.factor3 = factor3;
  Outcome o;
  console(o, false, [&] { h.call(); });
  o.text("stderr", h.err);
  o.value("RMPS", h.rmps);
  o.value("RMPSP", h.rmpsp);
  o.value("AXTF", h.axtf);
  o.value("AXCF", h.axcf);
  o.files(folder);
  return o;
}

// ------------------------------------------------------------------ ORN_MESH

Outcome orn_mesh(orn_mesh_test::Mesh& m) {
  Outcome o;
  console(o, true, [&] { m.run(); });
  o.value("NNODE", m.nnode);
  o.array("NODE_TABLE", m.table, {orn_mesh_test::kRows, 3});
  o.value("NSUB", m.nsub);
  o.value("IX", m.ix);
  o.value("IY", m.iy);
  o.text("summary", "IX = " + std::to_string(m.ix) + ", IY = " + std::to_string(m.iy) +
                        ", NNODE = " + std::to_string(m.nnode));
  return o;
}

// A record of 89 by 62 lines: three subregions and specified lines.
Outcome orn_mesh_large() {
  orn_mesh_test::Mesh m;
  m.xmax = 0.85f;
  m.xbox = 0.01f;
  m.ymax = 0.6f;
  m.ybox = 0.01f;
  m.nsub = 4;
  m.region(2, 0.1f, 0.0f, 0.2345f, 0.3f);
  m.region(3, 0.4f, 0.3f, 0.8f, 0.45f);
  m.region(4, 0.0f, 0.45f, 0.85f, 0.6f);
  m.xlines({0.123f, 0.4567f});
  m.ylines({0.0333f});
  return orn_mesh(m);
}

// ----------------------------------------------------------------- EIGSOLVE

using eigsol_test::ProgressDialog;
using eigsol_test::SolverCall;

// A symmetric A and a positive definite B of order n (upper triangles), the
// index range il..iu and the interval (vl, vu].
SolverCall problem(int n, int job, int range, int il = 1, int iu = 1, double vl = 0.0, double vu = 0.0) {
  SolverCall c(n, job, range);
  c.il = il;
  c.iu = iu;
  c.vl = vl;
  c.vu = vu;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) c.A(i, j) = 1.0 / (1.0 + j - i) + (i == j ? 0.5 * i : 0.0);
    c.B(j, j) = 2.0 + 0.01 * j;
    if (j > 0) c.B(j - 1, j) = 0.3;
  }
  return c;
}

#if !defined(_WIN32)
// Stands for a host whose progress handler stops the solver (a sender that
// throws) at the first percentage of 90 or more.
struct SenderStops {};
void stop_at_90(const eigsol_test::Message& m) {
  if (m.first >= 90) throw SenderStops{};
}
#endif

Outcome eigsolve(SolverCall c, eigsol_test::Observer observer = nullptr) {
  ProgressDialog::instance().attach(observer);
  Outcome o;
  console(o, true, [&] { c.run(); });
  o.value("M", c.m);
  o.array("W", c.w);
  o.array("Z", c.z, {std::max(c.n, 1), static_cast<int>(c.z.size()) / std::max(c.n, 1)});
  o.array("WORK", c.work);
  o.array("IWORK", c.iwork);
  o.array("IFAIL", c.ifail);
  o.value("INFO", c.info);
  o.array("A", c.a);
  o.array("B", c.b);
  std::string sent;
  for (const auto& m : eigsol_test::messages()) {
    const bool ours = m.dialog == ProgressDialog::instance().handle();
    sent += "message " + std::to_string(m.message) + " (" + std::to_string(m.first) + ", " +
            std::to_string(m.second) + ") to control " + std::to_string(m.control) +
            (ours ? " of the host's dialog\n" : " of another window\n");
  }
  o.text("progress messages", sent);
  o.text("summary", "INFO = " + std::to_string(c.info) + ", M = " + std::to_string(c.m));
  return o;
}

// --------------------------------------------------------------- the sequence

struct CallCase {
  const char* name;
  // What the outcome shows when the call did what the case is about (a text
  // that one of its text parts holds).
  const char* shows;
  Outcome (*call)(const std::string& folder);
};

const std::vector<CallCase>& sequence() {
  static const std::vector<CallCase> cases = {
      {"FlammacalcSample", "RMPS=", [](const std::string& f) { return flammacalc(f, sample(), 0.5f); }},
      {"EigsolveAllWithVectorsN40", "INFO = 0, M = 40", [](const std::string&) { return eigsolve(problem(40, 1, 0)); }},
      {"SectresMomentsOnALargeGrid", "POS4", [](const std::string& f) { return sectres(f, 40, 30, 4, 2); }},
      {"FlammacalcHollowWithItsVoid", "RMPS=", [](const std::string& f) { return flammacalc(f, hollow(), 0.5f); }},
      {"OrnMeshLargeRecord", "IX = 89, IY = 62", [](const std::string&) { return orn_mesh_large(); }},
      {"FlammacalcSmallFor2Hours", "RMPS=", [](const std::string& f) { return flammacalc(f, small(), 2.0f); }},
      {"EigsolveIndexRangeValuesOnly", "INFO = 0, M = 5",
       [](const std::string&) { return eigsolve(problem(12, 0, 1, 3, 7)); }},
      {"FlammacalcSmallForPoint3HoursAfterALongRun", "RMPS=",
       [](const std::string& f) { return flammacalc(f, small(), 0.3f); }},
      {"SectresAxialOnASmallGrid", "POS2", [](const std::string& f) { return sectres(f, 6, 5, 2, 1); }},
      {"FlammacalcPlateTablesTo1300In23Points", "RMPS=",
       [](const std::string& f) { return flammacalc(f, plate(23, 1300.0f), 0.5f); }},
      {"EigsolveIllegalIL", "INFO = -12", [](const std::string&) { return eigsolve(problem(3, 1, 1, 0, 1)); }},
      {"FlammacalcPlateRefusedMaterialData", "has NTC = 1",
       [](const std::string& f) { return flammacalc(f, plate(23, 1300.0f, 1), 0.5f); }},
      {"FlammacalcPlateTablesTo700In10Points", "RMPS=",
       [](const std::string& f) { return flammacalc(f, plate(10, 700.0f), 0.5f); }},
      {"OrnMeshSmallRecordAfterALargeOne", "IX = 5, IY = 4",
       [](const std::string&) {
         orn_mesh_test::Mesh m;
         return orn_mesh(m);
       }},
      {"EigsolveBNotPositiveDefinite", "INFO = 10, M = 0",
       [](const std::string&) {
         SolverCall c = problem(6, 1, 0);
         c.B(3, 3) = -1.0;
         return eigsolve(c);
       }},
      {"SectresRefusedMaterial21", "SECTRES REFUSED",
       [](const std::string& f) { return sectres(f, 40, 30, 4, 2, 1.0f, 77); }},
      {"FlammacalcHollowAfterSectionsWithoutVoids", "RMPS=",
       [](const std::string& f) { return flammacalc(f, hollow(), 0.5f); }},
      {"OrnMeshRefusedZeroStep", "not meshed",
       [](const std::string&) {
         orn_mesh_test::Mesh m;
         m.xbox = 0.0f;
         return orn_mesh(m);
       }},
      {"FlammacalcSampleSectionType11OtherStrengths", "RMPS=",
       [](const std::string& f) { return flammacalc(f, sample(), 0.5f, 11, {275, 235, 355, 460, 500, 40, 25, 0}); }},
      {"EigsolveIntervalWithVectors", "INFO = 0",
       [](const std::string&) { return eigsolve(problem(25, 1, 2, 1, 1, 0.5, 3.0)); }},
      {"FlammacalcWithoutInput", "end of file",
       [](const std::string& f) { return flammacalc(f, std::nullopt, 0.5f); }},
      {"SectresMomentsFactor3", "POS4", [](const std::string& f) { return sectres(f, 15, 12, 3, 2, 0.5f); }},
#if !defined(_WIN32)
      // Only where the host's sender is a function of its own that can stop
      // the call; a Windows dialog cannot.
      {"EigsolveStoppedByTheSenderAt90", "message 9998 (90, 0)",
       [](const std::string&) { return eigsolve(problem(20, 1, 0), &stop_at_90); }},
#endif
      {"EigsolveOneVector", "(100, 0) to control 12 of the host's dialog",
       [](const std::string&) { return eigsolve(problem(8, 1, 1, 4, 4)); }},
  };
  return cases;
}

// The folder of a call, emptied: the same path in this process and in the
// child, so that the files compare byte for byte.
void empty_folder(const std::string& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

const CallCase* find_case(const std::string& name) {
  for (const CallCase& c : sequence())
    if (name == c.name) return &c;
  return nullptr;
}

// --fresh-call: one call alone in this process.
int fresh_call(const std::string& name, const std::string& folder, const std::string& file) {
  const CallCase* c = find_case(name);
  if (c == nullptr) {
    std::fprintf(stderr, "no call case %s\n", name.c_str());
    return 2;
  }
  empty_folder(folder);
  const std::string bytes = c->call(folder).serialize();
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return out.good() ? 0 : 3;
}

class FreshProcess : public testing::TestWithParam<std::size_t> {
 protected:
  // The whole sequence, once, in this process and in order.
  static void SetUpTestSuite() {
    root_ = std::make_unique<test_support::TempFolder>("fresh_call");
    for (const CallCase& c : sequence()) {
      empty_folder(folder());
      in_sequence_.push_back(c.call(folder()).serialize());
    }
  }
  static void TearDownTestSuite() {
    in_sequence_.clear();
    root_.reset();
  }
  static std::string folder() { return root_->path("call/"); }

  static std::unique_ptr<test_support::TempFolder> root_;
  static std::vector<std::string> in_sequence_;
};

std::unique_ptr<test_support::TempFolder> FreshProcess::root_;
std::vector<std::string> FreshProcess::in_sequence_;

TEST_P(FreshProcess, GivesWhatTheSameCallGivesInAFreshProcess) {
  const CallCase& c = sequence()[GetParam()];
  ASSERT_EQ(in_sequence_.size(), sequence().size());
  const std::string file = root_->path("fresh.outcome");
  std::filesystem::remove(file);
  const std::string program = own_program();
  ASSERT_EQ(run_child(program, {program, "--fresh-call", c.name, folder(), file}), 0) << program;
  bool parsed = false;
  const Outcome fresh = Outcome::parse(file_text(file), &parsed);
  ASSERT_TRUE(parsed);

  bool shows = false;
  for (const Part& p : fresh.parts()) shows = shows || (p.type == 't' && p.bytes.find(c.shows) != std::string::npos);
  EXPECT_TRUE(shows) << c.name << " in a fresh process does not show '" << c.shows << "'";

  const std::string d = differences(Outcome::parse(in_sequence_[GetParam()]), fresh);
  EXPECT_TRUE(d.empty()) << c.name << ", made after the calls before it in one process, differs from the same "
                         << "call in a fresh process:\n"
                         << d;
}

INSTANTIATE_TEST_SUITE_P(Sequence, FreshProcess, testing::Range<std::size_t>(0, sequence().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::string(sequence()[info.param].name);
                         });

}  // namespace
}  // namespace state_test

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--fresh-call") return state_test::fresh_call(argv[2], argv[3], argv[4]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
