// The time run through FLAMMACALC: the report at print times and the box of
// maxima, the temperature history handed back in THIST, and the runs that
// cannot go on.
#include <algorithm>
#include <cmath>

#include "thermal/flamma_state.h"
#include "thermal_fixtures.h"
#include "tests/support/test_names.h"

namespace flamma_test {
namespace {

using flamma::state;

// One column of square cells 1/64 wide, iy lines high, of a material with a
// large capacity (the increments are DTMAX), the bottom face in the fire.
Section column_section(int iy) {
  Section s;
  s.geometry = "F 0.015625 0.015625 0.015625 " + std::to_string((iy - 1) / 64.0) + " 1 0 0 0\n";
  s.materials = material("SLOW", false, "0 1 1400 1", 2, "0 0 1400 1400000", 2);
  s.groups = "1\n1 2 0.7 25 1\n1 " + std::to_string(iy + 1) + "\n";
  s.flow = "1\nT 1\n";
  return s;
}

// Index of the first record that begins with text, at or after from.
std::size_t find_prefix(const std::vector<std::string>& r, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < r.size(); ++i)
    if (r[i].compare(0, text.size(), text) == 0) return i;
  return r.size();
}

std::size_t thist_at(int i, int j, int k) { return (static_cast<std::size_t>(k - 1) * 90 + (j - 1)) * 90 + (i - 1); }

TEST(TimeRun, FirstIncrementAtTimeZeroAndPrintTimesReachedExactly) {
  Host h;
  h.input(column_section(6).text());
  h.call(0.25f);
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  const std::size_t first = find_prefix(r, " ****** TIME :");
  ASSERT_LT(first + 3, r.size());
  EXPECT_EQ(r[first], " ****** TIME :     .0 minutes  ****** INCREMENT NUMBER     1  *****************");
  // No increment has been limited yet.
  EXPECT_EQ(r[first + 2], "   FIRE TEMPERATURE    20.  ******    TIME INCREMENT LIMITING NODE    0");
  // Every print time, each reached by an increment.
  std::size_t at = first;
  for (const char* minutes : {"   .0", "  3.0", "  6.0", "  9.0", " 12.0", " 15.0"}) {
    at = find_prefix(r, std::string(" ****** TIME :  ") + minutes + " minutes", at);
    ASSERT_LT(at, r.size()) << minutes;
  }
  EXPECT_EQ(find_prefix(r, " ****** TIME :", at + 1), r.size());
  EXPECT_EQ(r[find_prefix(r, " opl TIME=")], " opl TIME=   0.000000E+00");
}

TEST(TimeRun, EndsAtTheFirstIncrementReachingTheEndTime) {
  Host h;
  h.input(small_section().text());
  h.call(0.5f);
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  const std::size_t last = find_prefix(r, " ****** TIME :   30.0 minutes");
  ASSERT_LT(last, r.size());
  EXPECT_EQ(find_prefix(r, " ****** TIME :", last + 1), r.size());
  // The increment that printed 0.5 h, the first to reach 0.49995 h, is the
  // last one.
  const std::string increment = r[last].substr(r[last].find("NUMBER") + 6, 6);
  const std::string maxima = r[find_prefix(r, " F  MAX-TIME")];
  EXPECT_EQ(maxima.substr(0, 54), " F  MAX-TIME    .50          NUMBER OF TIME INCREMENTS");
  EXPECT_EQ(std::stoi(maxima.substr(54)), std::stoi(increment));
  EXPECT_EQ(r[find_prefix(r, " PROG2 OK")], " PROG2 OK");
}

// The node lines of a print-time block and of the maxima box by IY: pairs
// below 7 lines, rounded temperatures from 7 on, 50 to a record; the box
// shows pairs up to 7 lines and 20 values to a record above.
struct Form {
  int iy;
  std::vector<std::size_t> print_lengths;   // records of x-line 1 at time 0
  std::vector<std::size_t> maxima_lengths;  // records of x-line 1 in the box
};

TEST(TimeRun, ReportFormsByNumberOfYLines) {
  const Form forms[] = {{6, {60}, {62}}, {7, {35}, {72}}, {60, {250, 50}, {120, 120, 120}}};
  for (const Form& c : forms) {
    Host h;
    h.input(column_section(c.iy).text());
    h.call(0.05f);
    ASSERT_EQ(h.err, "") << c.iy;
    const auto r = h.report();
    const std::size_t at = find_prefix(r, " ****** TIME :     .0") + 4;
    for (std::size_t k = 0; k < c.print_lengths.size(); ++k)
      EXPECT_EQ(r[at + k].size(), c.print_lengths[k]) << c.iy << ": " << r[at + k];
    if (c.iy == 6) {
      EXPECT_EQ(r[at], "    1  20.    2  20.    3  20.    4  20.    5  20.    6  20.");
    }
    if (c.iy == 7) {
      EXPECT_EQ(r[at], "   20   20   20   20   20   20   20");
    }
    const std::size_t box = find_prefix(r, " F   XMAX=") + 2;
    for (std::size_t k = 0; k < c.maxima_lengths.size(); ++k)
      EXPECT_EQ(r[box + k].size(), c.maxima_lengths[k]) << c.iy << ": " << r[box + k];
    if (c.iy <= 7) {
      EXPECT_EQ(r[box].substr(0, 8), " F    1 ");
    }
  }
}

TEST(TimeRun, RoundedTemperaturesHalvesAwayFromZero) {
  Host h;
  flamma::FlammaState& s = state();
  s.ws.layout(7, 6, 9);
  flamma::Workspace& w = s.ws;
  const float t[] = {20.5f, -0.5f, 0.49f, -20.5f, 1499.5f, 3.0f, 0.0f};
  for (int n = 1; n <= 7; ++n) {
    w.TNODE()[n] = t[n - 1];
    w.TMAX()[n] = -100.0f;
    w.NODREG()[n] = 1;
  }
  s.time.NPT = 1;
  s.time.PTIME[0] = 0.0f;
  s.timerun.KPRINT = 1;
  s.timerun.TIME = 0.0f;
  s.files.open(textrec::Role::Report, h.dir + "print.res");
  flamma::PRINT_STEP(s, 1, 7, 7, w.TNODE(), w.TMAX(), w.NODREG());
  s.files.close(textrec::Role::Report);
  const auto r = read_records(h.dir + "print.res");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back(), "   21   -1    0  -21 1500    3    0");
  EXPECT_EQ(w.TMAX()[1], 20.5f);
  EXPECT_EQ(s.history.T[0][1][0], -0.5f);
  EXPECT_EQ(s.timerun.KPRINT, 2);
}

// 3 by 3 lines, the right column of cells fictitious: nodes 7, 8, 9.
Section with_fictitious_column() {
  Section s = small_section();
  s.geometry = "F 0.1 0.1 0.2 0.2 2 0 0 0\nT 0.1 0.0 0.2 0.2\n";
  s.groups = "1\n1 2 0.7 25 1\n1 4\n";
  return s;
}

TEST(TimeRun, HistoryHandedBackWithFictitiousNodesAsZero) {
  Host h;
  h.input(with_fictitious_column().text());
  h.call(0.1f);
  ASSERT_EQ(h.err, "");
  for (int k = 1; k <= 3; ++k) {
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(h.thist[thist_at(3, j, k)], 0.0f) << j << "," << k;
      EXPECT_GE(h.thist[thist_at(1, j, k)], 20.0f) << j << "," << k;
    }
  }
  EXPECT_GT(h.thist[thist_at(1, 1, 3)], h.thist[thist_at(1, 3, 3)]);  // the fire side is hotter
  EXPECT_EQ(h.thist[thist_at(1, 1, 1)], 20.00001f);
  // Elements beyond the lines are the host's; slices after the last print
  // time are copied as the history holds them.
  EXPECT_EQ(h.thist[thist_at(4, 1, 1)], -7.0f);
  EXPECT_EQ(h.thist[thist_at(1, 4, 1)], -7.0f);
  EXPECT_EQ(h.thist[thist_at(1, 1, 82)], state().history.T[81][0][0]);
}

// Runs in one process: a run after others gives the same heating history to
// the last bit, the slices after its last print time are those of a fresh
// process (0), and the limiting node printed at time 0 is 0 (no increment
// has been limited yet), whatever the runs before it left.
TEST(TimeRun, RunsInOneProcessRepeatAndLeaveNothingToTheNext) {
  Section other = small_section();
  other.geometry = "F 0.1 0.1 0.5 0.4 2 0 0 0\nT 0.3 0.0 0.5 0.4\n";
  other.groups = "1\n1 2 0.7 25 1\n1 6\n";
  Host h;
  h.input(with_fictitious_column().text());
  h.call(0.2f);
  ASSERT_EQ(h.err, "");
  const std::vector<float> first = h.thist;
  h.input(other.text());
  h.call(0.3f);
  ASSERT_EQ(h.err, "");
  ASSERT_NE(state().timerun.LIMNODE, 0);
  h.input(with_fictitious_column().text());
  h.call(0.1f);
  ASSERT_EQ(h.err, "");
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) EXPECT_EQ(h.thist[thist_at(i, j, k)], first[thist_at(i, j, k)]) << i << j << k;
  // Slices 4 to 7: this run did not reach them; both earlier runs stored them.
  ASSERT_NE(first[thist_at(1, 1, 4)], 0.0f);
  for (int k = 4; k <= 7; ++k) EXPECT_EQ(h.thist[thist_at(1, 1, k)], 0.0f) << "slice " << k;
  const auto r = h.report();
  const std::size_t block = find_prefix(r, " ****** TIME :     .0");
  ASSERT_LT(block + 2, r.size());
  EXPECT_EQ(r[block + 2].substr(r[block + 2].size() - 5), "    0");
}

// A 10 mm steel plate, both faces in the fire, whose enthalpy table ends at
// 700 degC or goes on to 1400 degC.
Section steel_plate(bool short_table) {
  const std::string to700 =
      "0 0.0  100 99994.1  200 211167.9  300 330507.9  400 457905.0  500 596154.8  600 750957.2  650 836325.5  "
      "700 932746.3";
  const std::string beyond =
      "  720 982976.0  735 1055559.0  750 1133930.7  775 1196271.3  800 1243464.0  850 1324062.2  900 1397112.6  "
      "1000 1538848.7  1200 1822320.9  1400 2105793.1";
  Section s;
  s.geometry = "F 0.01 0.005 0.04 0.01 1 0 0 0\n";
  s.materials = material("STEEL_PLATE", false, "0 54  800 27.3  1400 27.3", 3, short_table ? to700 : to700 + beyond,
                         short_table ? 9 : 19);
  s.groups = "2\n1 5 0.7 25.0 1.0\n1 4 7 10 13\n2 5 0.7 25.0 1.0\n3 6 9 12 15\n";
  s.flow = "2\nT 1\nT 2\n";
  return s;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Nodes whose enthalpy reaches the end of their table keep their temperature
// while heat flows in: the run says so once for the region, in the report
// and on stderr, and goes on unchanged; a run within its tables says nothing.
TEST(TimeRun, EnthalpyBeyondTheTableIsWarnedOncePerRegion) {
  for (const bool short_table : {true, false}) {
    SCOPED_TRACE(short_table ? "table to 700 degC" : "table to 1400 degC");
    Host h;
    h.input(steel_plate(short_table).text());
    h.call(0.5f);
    const auto r = h.report();
    std::string report;
    for (const std::string& record : r) report += record.empty() ? "" : record.substr(1);
    EXPECT_NE(find_line(r, " PROG2 OK"), r.size());
    const std::size_t last = find_prefix(r, " ****** TIME :   30.0 minutes");
    ASSERT_LT(last + 3, r.size());
    const float hottest = *std::max_element(h.thist.begin() + 10 * 8100, h.thist.begin() + 10 * 8100 + 3);
    if (short_table) {
      EXPECT_EQ(count_of(h.err, "WARNING: "), 1u) << h.err;
      EXPECT_EQ(h.err.rfind("WARNING: REGION 1 (STEEL_PLATE), NODE ", 0), 0u) << h.err;
      EXPECT_NE(h.err.find(" H: ENTHALPY AT THE END OF THE TABLE (700.0 DEGC), TEMPERATURE KEPT AT "),
                std::string::npos)
          << h.err;
      // The report's two records, the same text.
      const std::size_t at = find_prefix(r, " WARNING: ");
      ASSERT_LT(at + 1, r.size());
      EXPECT_EQ(r[at] + r[at + 1] + "\n", " " + h.err.substr(0, h.err.find(" ENTHALPY")) + " " +
                                                h.err.substr(h.err.find(" ENTHALPY") + 1));
      EXPECT_EQ(count_of(report, "WARNING"), 1u);
      EXPECT_LE(hottest, 700.0f);  // frozen below the end of the table
      EXPECT_GT(hottest, 690.0f);
    } else {
      EXPECT_EQ(h.err, "");
      EXPECT_EQ(count_of(report, "WARNING"), 0u);
      EXPECT_GT(hottest, 800.0f);  // the plate heats on through 700 degC
    }
  }
}

struct Stopped {
  const char* name;
  Section section;
  float dre;
  std::string message;
};

// Two touching materials that hold no heat below 100 degC: the interface
// nodes between them have no capacity to find a temperature with.
Section without_capacity() {
  Section s = small_section();
  s.geometry = "F 0.1 0.1 0.2 0.2 2 0 0 0\nF 0.1 0.0 0.2 0.2\n";
  s.materials = material("A", false, "0 1 1000 1", 2, "0 0 100 0 1000 1000000", 3) +
                material("B", false, "0 1 1000 1", 2, "0 0 100 0 1000 1000000", 3);
  return s;
}

// A convection power of -1 makes the heat flow of an ambient boundary grow
// as the node nears the gas: the node's conductance is negative and no
// positive increment follows once the print times are done.
Section negative_power() {
  Section s = small_section();
  s.groups = "1\n1 3 0.8 10 -1.0\n1 4 7\n";
  s.flow = "1\nF 1\n";
  return s;
}

void PrintTo(const Stopped& s, std::ostream* os) { *os << s.name; }

class StoppedRuns : public testing::TestWithParam<Stopped> {};

TEST_P(StoppedRuns, EndTheCallWithALine) {
  const Stopped& c = GetParam();
  const auto r = expect_refused(c.section, c.dre, c.message);
  EXPECT_EQ(find_line(r, " PROG2 OK"), r.size());
}

INSTANTIATE_TEST_SUITE_P(
    TimeRun, StoppedRuns,
    testing::Values(Stopped{"InterfaceWithoutCapacity", without_capacity(), 0.1f,
                            "TIME RUN: the temperature of interface node"},
                    Stopped{"TimeNoLongerAdvances", negative_power(), 0.02f,
                            "TIME RUN: the time no longer advances at TIME = 0 h (increment 1"}),
    test_support::ByName());

TEST(TimeRun, IncrementLimitBeforeTheLastPrintTimeEndsTheCall) {
  Host h;
  flamma::FlammaState& s = state();
  s.files.open(textrec::Role::Report, h.dir + "stop.res");
  s.time.TEND = 1.0f;
  s.time.NINCMAX = 1000000;
  s.time.NPT = 21;
  s.time.PTIME[20] = 1.0f;
  s.timerun = {};
  s.timerun.TIME = 0.5f;
  s.timerun.KPRINT = 21;
  s.timerun.GOON = 1;
  s.timerun.NINC = 1000000;
  flamma::STOP_TEST(s);  // the limit itself is still an increment of the run
  EXPECT_EQ(s.timerun.GOON, 1);
  s.timerun.NINC = 1000001;
  testing::internal::CaptureStderr();
  EXPECT_THROW(flamma::STOP_TEST(s), textrec::RunTimeError);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("1000001 increments reached at TIME = 0.5 h, before print time 21"),
            std::string::npos);
  s.timerun.KPRINT = 22;  // every print time done: the run just ends
  flamma::STOP_TEST(s);
  EXPECT_EQ(s.timerun.GOON, 0);
  s.files.close(textrec::Role::Report);
}

}  // namespace
}  // namespace flamma_test

namespace flamma_test {
namespace {

// The critical increment of the first real increment, after the run's input
// has been read by a call: the rule DTFAC * CNODE / DQDT over the nodes,
// computed here from the arrays the increment left.
struct FirstStep {
  float dtime;  // the increment's choice
  float rule;   // the diagonal rule's
};

FirstStep first_step(const Section& section) {
  Host h;
  h.input(section.text());
  h.call(0.05f);
  EXPECT_EQ(h.err, "");
  flamma::FlammaState& s = state();
  flamma::Workspace& w = s.ws;
  s.files.open(textrec::Role::Report, h.dir + "steps.res");
  flamma::set_fire_type(s.fire, "ISO834");
  s.fire.FDUR = 4.0f;
  flamma::INIT_TEMPERATURES(s, s.lines.NN, w.TNODE(), w.TMAX(), w.NODE_SPARE(), w.NODREG());
  flamma::START_ENTHALPIES(s);
  s.timerun.NINC = 0;
  s.timerun.TIME = 0.0f;
  s.timerun.DTIME = 0.0f;
  s.timerun.GOON = 1;
  flamma::INCREMENT(s);  // time 0
  flamma::INCREMENT(s);  // the first real increment
  float rule = s.time.DTMAX;
  for (int n = 1; n <= s.lines.NN; ++n)
    rule = std::min(rule, static_cast<float>(static_cast<double>(w.CNODE()[n]) / w.DQDT()[n] *
                                             static_cast<double>(0.8f)));
  s.files.close(textrec::Role::Report);
  return {s.timerun.DTIME, rule};
}

TEST(TimeRun, NearSquareCellsKeepTheDiagonalRuleAndLongCellsAStricterOne) {
  // 8 mm by 6 mm steel cells (4 : 3), both faces of the plate in the fire.
  Section square;
  square.geometry = "F 0.008 0.006 0.016 0.012 1 0 0 0\n";
  square.materials = material("STEEL", false, "0 54 1400 27", 2, "0 0 1400 2100000", 2);
  square.groups = "2\n1 3 0.7 25.0 1.0\n1 4 7\n2 3 0.7 25.0 1.0\n3 6 9\n";
  square.flow = "2\nT 1\nT 2\n";
  const FirstStep near = first_step(square);
  EXPECT_LT(near.rule, 0.001f);  // the nodes limit the increment
  EXPECT_EQ(near.dtime, near.rule);

  Section longer = square;  // 8 mm by 2 mm
  longer.geometry = "F 0.008 0.002 0.016 0.004 1 0 0 0\n";
  const FirstStep thin = first_step(longer);
  EXPECT_LT(thin.dtime, thin.rule);
}

}  // namespace
}  // namespace flamma_test
