// The mechanical model through FLAMMACALC: the grids and the curve set of
// sections whose regions are named for each kind and marker, the listing
// "cpth.res", the records of the closing steps, the sections that are
// refused, a listing that cannot be opened, and a run shorter than the
// print times it evaluates.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tests/section/resistance_report.h"
#include "tests/thermal/thermal_fixtures.h"
#include "tests/support/test_names.h"

namespace flamma_test {
namespace {

using flamma::state;
using resistance::curve_index;

// Cells of 0.125 by 0.125: the mesh lines fall on the subregion limits
// exactly (lines that the rule adds up from steps of 0.1 would drift away
// from them by more than the cells' tolerance).
constexpr double kCell = 0.125;

// A cell that a subregion of its own covers.
struct Cell {
  int i, j;
  std::string name;  // "" for a fictitious subregion
};

std::string decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// columns by rows cells, region 1 named region1 and each
// listed cell a subregion; plain materials, no heat flow unless groups say.
Section cell_section(int columns, int rows, const std::string& region1, const std::vector<Cell>& cells) {
  Section s;
  s.geometry = "F 0.125 0.125 " + decimal(kCell * columns) + " " + decimal(kCell * rows) + " " +
               std::to_string(cells.size() + 1) + " 0 0 0\n";
  s.materials = material(region1, false, "0 1 1000 1", 2, "0 0 1000 1000", 2);
  for (const Cell& c : cells) {
    s.geometry += std::string(c.name.empty() ? "T " : "F ") + decimal(kCell * (c.i - 1)) + " " +
                  decimal(kCell * (c.j - 1)) + " " + decimal(kCell * c.i) + " " + decimal(kCell * c.j) + "\n";
    if (!c.name.empty()) s.materials += material(c.name, false, "0 1 1000 1", 2, "0 0 1000 1000", 2);
  }
  s.groups = "0\n";
  s.flow = "0\n";
  return s;
}

// Seven by two cells: every kind, every marker, a name met twice, a region
// named like region 1, and a fictitious subregion; region 1 keeps cell (7, 2).
Section kinds_section() {
  return cell_section(7, 2, "STEEL_BPT",
                      {{1, 1, "STEEL_BFL"},
                       {2, 1, "STEEL_WEB_1"},
                       {3, 1, "STEEL_TFL"},
                       {4, 1, "CONCRETE_N"},
                       {5, 1, "STEEL_REF"},
                       {6, 1, "CONCRETE_L2"},
                       {7, 1, "PROTECTION"},
                       {1, 2, "LAINEROCHE_X"},
                       {2, 2, "FICTIF_1"},
                       {3, 2, "STEEL_WEB_1"},  // region 11: material 3
                       {4, 2, "STEEL_BPT"},    // region 12: material 1
                       {5, 2, "AIRGAP"},
                       {6, 2, ""}});
}
// Region of each cell of kinds_section, cell (i, j) at (j-1)*7 + i-1.
const int kKindsRegion[14] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1};
const int kKindsMatno[14] = {1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 3, 1, 0, 0};

struct Selection {
  std::int16_t i_sec;
  std::vector<std::int32_t> sel;  // q = NNOTAIR = 12
};

std::string case_name(const Selection& s) { return "ISec" + std::to_string(s.i_sec); }
void PrintTo(const Selection& s, std::ostream* os) { *os << case_name(s); }

class KindsAndMarkers : public testing::TestWithParam<Selection> {};

TEST_P(KindsAndMarkers, GridsAndCurveSetOfTheSelection) {
  const Selection& c = GetParam();
  Host h;
  h.i_sec = c.i_sec;
  const float strength[8] = {301, 302, 303, 304, 505, 36, 27, 8};
  std::copy(strength, strength + 8, h.strength);
  h.input(kinds_section().text());
  h.call(0.05f);
  ASSERT_EQ(h.err, "");

  const flamma::SegmentGrids& g = state().grids;
  EXPECT_EQ(g.NNOTAIR, 12);
  EXPECT_EQ(g.NMAT, 7);
  EXPECT_EQ(std::vector<std::int32_t>(g.MATNO, g.MATNO + 14), std::vector<std::int32_t>(kKindsMatno, kKindsMatno + 14));
  EXPECT_EQ(std::vector<std::int32_t>(g.SEL, g.SEL + g.NSEL), c.sel);

  auto in = [](const std::vector<std::int32_t>& sel, int r) { return std::find(sel.begin(), sel.end(), r) != sel.end(); };
  for (int cell = 0; cell < 14; ++cell) {
    const int r = kKindsRegion[cell];
    SCOPED_TRACE("cell " + std::to_string(cell + 1) + ", region " + std::to_string(r));
    EXPECT_EQ(h.seg1[cell], r == 3 ? 3 : 0);
    EXPECT_EQ(h.seg2[cell], r == 2 ? 2 : 0);
    EXPECT_EQ(h.seg3[cell], in(c.sel, r) ? kKindsMatno[r - 1] : 0);
  }
  EXPECT_EQ(h.seg1[14], -7);  // nothing beyond the cells

  // The set returned is the third grid's: a material has its kind's
  // strengths when a selected region carries it.
  const struct {
    int region;  // the region that decides the material when selected
    float compression, tension;
  } materials[7] = {{12, 301, 301}, {2, 302, 302}, {3, 303, 303}, {4, 304, 304}, {5, 36, 0}, {6, 505, 505},
                    {7, 27, 0}};
  for (int m = 1; m <= 20; ++m) {
    SCOPED_TRACE("material " + std::to_string(m));
    const bool set = m <= 7 && in(c.sel, materials[m - 1].region);
    EXPECT_EQ(h.ncurve[curve_index(m, 1)], set ? 13 : 0);
    EXPECT_EQ(h.ncurve[curve_index(m, 2)], set ? 13 : 0);
    EXPECT_EQ(h.rroom[curve_index(m, 1)], set ? materials[m - 1].compression : 0.0f);
    EXPECT_EQ(h.rroom[curve_index(m, 2)], set ? materials[m - 1].tension : 0.0f);
    EXPECT_EQ(h.tcomp[curve_index(m, 13)], set ? 1200.0f : 0.0f);
    EXPECT_EQ(h.ttens[curve_index(m, 20)], 0.0f);
    EXPECT_EQ(h.kcomp[curve_index(m, 6)], set ? (m == 5 ? 0.60f : 0.78f) : 0.0f);
    EXPECT_EQ(h.ktens[curve_index(m, 6)], set && m != 5 ? 0.78f : 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(SectionTypes, KindsAndMarkers,
                         testing::Values(Selection{10, {2, 3, 4, 5}}, Selection{11, {2, 3, 4, 5, 11, 12}},
                                         Selection{20, {2, 3, 4}}, Selection{30, {2, 3, 4}},
                                         Selection{21, {2, 3, 4, 11, 12}}, Selection{31, {2, 3, 4, 11, 12}},
                                         Selection{7, {2}}),
                         [](const testing::TestParamInfo<Selection>& info) { return case_name(info.param); });

std::string padded(const std::string& name) { return name + std::string(24 - name.size(), ' '); }
std::string i11(long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%11ld", v);
  return buf;
}

TEST(Listing, MappedNamesSelectionGridsAndPrintTimes) {
  Host h;
  h.i_sec = 11;
  h.input(kinds_section().text());
  h.call(0.05f);
  ASSERT_EQ(h.err, "");
  const auto r = read_records(h.dir + "cpth.res");

  const std::string marker = "012345678901234567890123";
  const struct {
    std::string mapped;
    int nnotair, length;
  } regions[14] = {{padded("STEEL_BPT"), 1, 9},     {padded("STEEL_BFL"), 2, 9},    {padded("STEEL_WEB_1"), 3, 11},
                   {padded("STEEL_TFL"), 4, 9},     {padded("CONCRETE_N"), 5, 10},  {padded("STEEL_REF"), 6, 9},
                   {padded("CONCRETE_L2"), 7, 11},  {marker, 8, 24},                {marker, 9, 24},
                   {marker, 10, 24},                {padded("STEEL_WEB_1"), 11, 11}, {padded("STEEL_BPT"), 12, 9},
                   {marker, 12, 24},                {marker, 12, 24}};
  std::vector<std::string> head = {"           0"};
  for (int i = 1; i <= 14; ++i)
    head.push_back(" " + regions[i - 1].mapped + i11(i) + " " + i11(regions[i - 1].nnotair) + " " +
                   i11(regions[i - 1].length));
  head.push_back(" I_SEC=         11");
  const int sel[6] = {2, 3, 4, 5, 11, 12};
  for (int n = 1; n <= 6; ++n) head.push_back(" I=" + i11(n) + " IRM= " + i11(sel[n - 1]));
  // Top row first: grid 1, grid 2, the heading, grid 3.
  for (const char* row : {"   0  0  0  0  0  0  0", "   0  3  0  0  0  0  0", "   0  0  0  0  0  0  0",
                          "   2  0  0  0  0  0  0", "", "MATERIAL INDEX OF THE SEGMENTS", "( Partial section )", "",
                          "   0  0  3  1  0  0  0", "   2  3  4  5  0  0  0"})
    head.push_back(row);
  // Print time 1: its minutes, then 8 x-lines of 3 temperatures.
  head.push_back("TIME:       .0");
  for (int i = 0; i < 8; ++i) head.push_back(" 20. 20. 20.");
  head.push_back("TIME:      3.0");
  ASSERT_GE(r.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + static_cast<long>(head.size())), head);
  // Eleven print times whatever the analysis time.
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("TIME: ", 0) == 0; }), 11);
  EXPECT_EQ(r.size(), 1u + 14 + 1 + 6 + 2 + 2 + 4 + 2 + 11 * (1 + 8));
}

TEST(SampleSection, GridsMaterialsAndCurveSet) {
  Host h;
  h.i_sec = 10;
  h.input(file_text(FLAMMA_SAMPLE_DAT));
  h.call(0.05f);
  ASSERT_EQ(h.err, "");
  const flamma::SegmentGrids& g = state().grids;
  EXPECT_EQ(std::vector<std::int32_t>(g.MATNO, g.MATNO + 9), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 0, 0, 0}));
  EXPECT_EQ(g.NNOTAIR, 4);

  // 27 by 22 cells: bottom flange row 1 and top flange row 16 over columns
  // 10 to 18, the web in column 14 from row 2 to 15, the slab in rows 17 to 22.
  const int nxc = 27, nyc = 22;
  for (int j = 1; j <= nyc; ++j) {
    for (int i = 1; i <= nxc; ++i) {
      const bool flange = i >= 10 && i <= 18;
      const int m = (j == 1 && flange) ? 2 : (i == 14 && j >= 2 && j <= 15) ? 3 : (j == 16 && flange) ? 4 : j >= 17 ? 5 : 0;
      const int cell = (j - 1) * nxc + i - 1;
      ASSERT_EQ(h.seg3[cell], m) << "cell " << i << ", " << j;
      ASSERT_EQ(h.seg1[cell], m == 3 ? 3 : 0) << "cell " << i << ", " << j;
      ASSERT_EQ(h.seg2[cell], m == 2 ? 2 : 0) << "cell " << i << ", " << j;
    }
  }
  for (int m = 2; m <= 5; ++m) EXPECT_EQ(h.rroom[curve_index(m, 1)], m == 5 ? 30.0f : 355.0f) << m;
  EXPECT_EQ(h.rroom[curve_index(5, 2)], 0.0f);
  EXPECT_EQ(h.ncurve[curve_index(1, 1)], 0);
}

// 46 by 1 cells, twelve regions of their own names and section type 11
// (q = 12): the third grid carries material 11 in cell 1 and 12 in cell 46.
Section wide_section() {
  std::vector<Cell> cells = {{2, 1, "STEEL_BFL"}, {3, 1, "STEEL_WEB"}, {4, 1, "STEEL_TFL"}, {5, 1, "CONCRETE_N"}};
  for (int i = 6; i <= 10; ++i) cells.push_back({i, 1, "OTHER_" + std::to_string(i)});
  cells.push_back({1, 1, "STEEL_BPT_11"});
  cells.push_back({46, 1, "STEEL_REF_12"});
  return cell_section(46, 1, "CONCRETE_L", cells);
}

// F8.2 as the report writes it: no zero before the point.
std::string f82(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8.2f", static_cast<double>(v));
  std::string s = buf;
  const std::size_t at = s.find("0.");
  if (at != std::string::npos && (at == 0 || s[at - 1] == ' ' || s[at - 1] == '-')) {
    s.erase(at, 1);
    s.insert(0, " ");
  }
  return s;
}

TEST(ClosingSteps, RecordsOfTheCurveSetStrengthsGridsAndCheck) {
  Host h;
  h.i_sec = 11;
  const float strength[8] = {301, 302, 303, 304, 505, 36, 27, 0.5f};
  std::copy(strength, strength + 8, h.strength);
  h.input(wide_section().text());
  h.call(0.05f);
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  std::size_t k = find_line(r, " MIXTA_MAT : OK");
  ASSERT_LT(k + 1 + 20 * 7 + 8 + 1 + 4 + 2, r.size());
  EXPECT_EQ(r[k - 1].rfind("Negative plastic moment : ", 0), 0u);  // after the last evaluation
  EXPECT_EQ(r[++k], "          47");

  // Material by material: two "MSS3" records, the strengths, four rows of
  // what the host received.
  auto row = [](const std::vector<float>& table, int m) {
    std::string s;
    for (int p = 1; p <= 20; ++p) s += " " + f82(table[curve_index(m, p)]);
    return s;
  };
  const std::size_t first_material = k + 1;
  for (int m = 1; m <= 20; ++m) {
    SCOPED_TRACE("material " + std::to_string(m));
    for (int c = 1; c <= 2; ++c) {
      const long n = h.ncurve[curve_index(m, c)];
      EXPECT_EQ(r[++k], " MSS3" + i11(n) + " " + i11(n));
    }
    EXPECT_EQ(r[++k], " " + f82(h.rroom[curve_index(m, 1)]) + " " + f82(h.rroom[curve_index(m, 2)]));
    EXPECT_EQ(r[++k], row(h.tcomp, m));
    EXPECT_EQ(r[++k], row(h.ttens, m));
    EXPECT_EQ(r[++k], row(h.kcomp, m));
    EXPECT_EQ(r[++k], row(h.ktens, m));
  }
  // Material 2 (STEEL_BFL, selected) and material 1 (region 1, not).
  EXPECT_EQ(r[first_material + 7], " MSS3         13          13");
  EXPECT_EQ(r[first_material + 7 + 2], "   302.00   302.00");
  EXPECT_EQ(r[first_material + 7 + 3].substr(0, 37), "    20.00   100.00   200.00   300.00 ");
  EXPECT_EQ(r[first_material + 7 + 5].substr(0, 54), "     1.00     1.00     1.00     1.00     1.00      .78");
  EXPECT_EQ(r[first_material + 2], "      .00      .00");

  for (const char* v : {"      301.000000", "      302.000000", "      303.000000", "      304.000000", "      505.000000",
                        "       36.000000", "       27.000000", "    5.000000E-01"})
    EXPECT_EQ(r[++k], v);
  EXPECT_EQ(r[++k], " IX,IY         47           2");
  // 45 cells a record in I1 fields, material numbers from 10 as "*".
  std::string zeros;
  for (int i = 0; i < 45; ++i) zeros += " 0";
  EXPECT_EQ(r[++k], " 0 0 3" + zeros.substr(6));  // grid 1: region 3 in cell 3
  EXPECT_EQ(r[++k], "0");
  EXPECT_EQ(r[++k], " * 2 3 4 5" + zeros.substr(10));  // grid 3
  EXPECT_EQ(r[++k], "*");

  // The check at 0.5 h, here at 20 degC everywhere (full strengths, cells
  // of 0.125 squared): "AXTF=" carries the third grid's tension resistance,
  // " R_vshear=" the first grid's over the square root of 3, both times
  // 1.0E6; "RMPS=" and " RMPSP=" the third grid's moments.
  const auto groups = resistance_groups(r);
  ASSERT_EQ(groups.size(), 12u);
  EXPECT_EQ(groups[11].text, groups[10].text);  // the same field and grid as print time 11
  ASSERT_EQ(r.size(), k + 1 + 14 + 2);
  const std::string& a = r[r.size() - 2];
  const std::string& b = r.back();
  ASSERT_EQ(a.size(), 6u + 15 + 10 + 16);
  EXPECT_EQ(a.substr(0, 6), " AXTF=");
  EXPECT_EQ(a.substr(21, 10), " R_vshear=");
  EXPECT_NEAR(std::stod(a.substr(6, 15)), kCell * kCell * (301 + 302 + 303 + 304 + 505) * 1e6, 20.0);
  EXPECT_NEAR(std::stod(a.substr(31)), kCell * kCell * 303 / std::sqrt(3.0) * 1e6, 2.0);
  ASSERT_EQ(b.size(), 6u + 15 + 7 + 16);
  EXPECT_EQ(b.substr(0, 6), " RMPS=");
  EXPECT_EQ(b.substr(21, 7), " RMPSP=");
  EXPECT_NEAR(std::stod(b.substr(6, 15)), groups[11].RMPS * 1e6, groups[11].RMPS * 5.0);
  EXPECT_NEAR(std::stod(b.substr(28)), groups[11].RMPSP * 1e6, groups[11].RMPSP * 5.0);
}

// Input beyond the tables of the resistance part ends the call after the
// thermal run and before any grid, history or curve set reaches the host.
struct Refused {
  const char* name;
  Section section;
  std::string message;
};

Section many_regions(int subregions, bool fictitious) {
  std::vector<Cell> cells;
  for (int n = 0; n < subregions; ++n)
    cells.push_back({n % 10 + 1, n / 10 + 1, fictitious ? "" : "STEEL_WEB_" + std::to_string(n + 2)});
  return cell_section(10, subregions / 10 + 1, "STEEL_BPT", cells);
}

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class CompositeRefusals : public testing::TestWithParam<Refused> {};

TEST_P(CompositeRefusals, EndTheCallBeforeTheGrids) {
  const Refused& c = GetParam();
  Host h;
  h.input(c.section.text());
  h.call(0.05f);
  EXPECT_NE(h.err.find(c.message), std::string::npos) << h.err;
  const auto r = h.report();
  EXPECT_NE(tail_text(r, 2).find(c.message), std::string::npos) << tail_text(r, 2);
  EXPECT_LT(find_line(r, " PROG2 OK"), r.size());
  EXPECT_EQ(find_line(r, " MIXTA_MAT : OK"), r.size());
  EXPECT_EQ(h.seg1[0], -7);
  EXPECT_EQ(h.seg3[0], -7);
  EXPECT_EQ(h.thist[0], -7.0f);
  EXPECT_EQ(h.ncurve[0], -7);
  EXPECT_FALSE(state().files.is_open(textrec::Role::Listing));
  EXPECT_FALSE(state().files.is_open(textrec::Role::Report));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CompositeRefusals,
    testing::Values(Refused{"FiftyOneRegions", many_regions(50, true), "NSUB = 51 REGIONS"},
                    Refused{"TwentyOneMaterials", many_regions(20, false), "21 MATERIAL NUMBERS, AT MOST 20"}),
    test_support::ByName());

TEST(CompositeLimits, FiftyRegionsAndTwentyMaterialsRun) {
  Host h;
  h.input(many_regions(49, true).text());
  h.call(0.05f);
  EXPECT_EQ(h.err, "");
  h.input(many_regions(19, false).text());
  h.call(0.05f);
  EXPECT_EQ(h.err, "");
  EXPECT_EQ(state().grids.NMAT, 20);
  EXPECT_EQ(h.seg2[0], 2);
}

// The run goes on without the listing; the report and stderr say why.
TEST(Listing, ThatCannotBeOpenedIsSkipped) {
  Host h;
  h.i_sec = 11;
  h.input(kinds_section().text());
  std::filesystem::create_directory(h.dir + "cpth.res");
  h.call(0.05f);
  const std::string line = "LISTING " + h.dir + "cpth.res NOT OPENED, STATUS 6001 (";
  EXPECT_NE(h.err.find(line), std::string::npos) << h.err;
  EXPECT_NE(h.err.find("): ITS RECORDS ARE SKIPPED"), std::string::npos) << h.err;
  const auto r = h.report();
  // After the folder text; a long folder carries the line over further records.
  std::string reported;
  for (std::size_t at = find_line(r, " PROG2 OK") + 4; at < r.size() && reported.size() < 400; ++at)
    reported += r[at].empty() ? "" : r[at].substr(1);
  EXPECT_EQ(reported.rfind(line, 0), 0u) << reported;
  EXPECT_EQ(resistance_groups(r).size(), 12u);
  EXPECT_LT(find_line(r, " MIXTA_MAT : OK"), r.size());
  EXPECT_EQ(h.seg3[7 + 3], 1);  // cell (4, 2), region 12: material 1
  EXPECT_TRUE(std::filesystem::is_directory(h.dir + "cpth.res"));
}

// One region, a steel web in the fire on its bottom face.
Section single_region() {
  Section s = small_section();
  s.materials = material("STEEL_WEB", false, "0 1 1000 1", 2, "0 0 1000 1000", 2);
  return s;
}

// No selection names region 1 unless q is 1: section type 11 then puts it
// in the third grid.
TEST(SingleRegion, InTheThirdGridOnlyWhenQIsOne) {
  Host h;
  h.input(single_region().text());
  h.i_sec = 10;
  h.call(0.05f);
  ASSERT_EQ(h.err, "");
  for (int cell = 0; cell < 4; ++cell) {
    EXPECT_EQ(h.seg1[cell], 0);
    EXPECT_EQ(h.seg2[cell], 0);
    EXPECT_EQ(h.seg3[cell], 0);
  }
  EXPECT_EQ(std::count(h.ncurve.begin(), h.ncurve.end(), 0), 40);
  h.i_sec = 11;
  h.call(0.05f);
  ASSERT_EQ(h.err, "");
  EXPECT_EQ(std::vector<std::int16_t>(h.seg3.begin(), h.seg3.begin() + 4), std::vector<std::int16_t>(4, 1));
  EXPECT_EQ(std::vector<std::int32_t>(state().grids.SEL, state().grids.SEL + 6),
            (std::vector<std::int32_t>{2, 3, 4, 5, 0, 1}));
  EXPECT_EQ(h.rroom[curve_index(1, 1)], 355.0f);
}

// A run shorter than 0.5 h still evaluates print times 1 to 11: beyond its
// own print times it reads the slices of a fresh process (0 degC, where the
// section has its full strength, as at 20 degC), also after a longer run.
TEST(ShortRun, EvaluatesPrintTimesItDidNotComputeAsCold) {
  Host h;
  h.i_sec = 11;
  h.input(single_region().text());
  h.call(0.5f);
  ASSERT_EQ(h.err, "");
  const auto full = resistance_groups(h.report());
  ASSERT_EQ(full.size(), 12u);
  EXPECT_NE(full[10].text, full[2].text);  // the section weakens as it heats

  h.call(0.1f);  // print times 0, 3 and 6 minutes
  ASSERT_EQ(h.err, "");
  const auto short_run = resistance_groups(h.report());
  ASSERT_EQ(short_run.size(), 12u);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(short_run[k - 1].text, full[k - 1].text) << "print time " << k;
  for (int k = 4; k <= 11; ++k) EXPECT_EQ(short_run[k - 1].text, full[0].text) << "print time " << k;
  EXPECT_EQ(short_run[11].text, full[0].text);  // the closing check reads slice 11 as well
  for (int k = 4; k <= 82; ++k) EXPECT_EQ(h.thist[(k - 1) * 8100], 0.0f) << "slice " << k << ", node (1, 1)";
}

}  // namespace
}  // namespace flamma_test
