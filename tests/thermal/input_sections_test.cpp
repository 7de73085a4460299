// The input sections of the thermal program through FLAMMACALC: the report
// echoes, and the tables they leave in the state for the time run.
#include <cmath>
#include <numeric>

#include "thermal/flamma_state.h"
#include "thermal_fixtures.h"

namespace flamma_test {
namespace {

using flamma::state;

// 4 by 3 lines, 0.1 apart: rectangles 1..6 up each column of cells.
// Region 2 STEEL (left column, thickness 0.5, internal heat), region 3
// CONCRETE (upper right, conductivity kept, thickness 2), region 4
// fictitious (lower right cell), region 1 CONCRETE elsewhere (thickness read
// as 0). A triangle of region 3 fills half the fictitious cell. Group 1 runs
// along the bottom, group 2 along the top, group 3 along the triangle's
// hypotenuse; group 1 is listed twice as a flow item.
Section composite_section() {
  Section s;
  s.geometry = "F 0.1 0.1 0.3 0.2 4 0 0 1\nF 0.0 0.0 0.1 0.2\nF 0.1 0.1 0.3 0.2\nT 0.2 0.0 0.3 0.1\n";
  s.materials = material("CONCRETE", false, "0 2 1000 0.6", 2, "0 0 1000 600000", 2, "", 0, "0") +
                material("STEEL", false, "0 54 1000 27", 2, "0 0 100 100000 1000 1000000", 3, "0 10 1000 20", 2,
                         "0.5") +
                material("CONCRETE", true, "0 2 1000 0.6", 2, "0 0 1000 600000", 2, "", 0, "2.0");
  s.triangles = "10 8 7 3\n";
  s.groups = "3\n1 4 0.7 25 1\n1 4 7 10\n2 4 0.7 4 1.25\n3 6 9 12\n3 2 0 0 0\n10 8\n";
  s.flow = "3\nF 1\nF 2\nT 1\n";
  return s;
}

class Composite : public testing::Test {
 protected:
  void SetUp() override {
    h.input(composite_section().text());
    h.call();
    ASSERT_EQ(h.err, "");
    r = h.report();
  }
  // The records that follow the first record equal to line.
  std::vector<std::string> after(const std::string& line, std::size_t count) const {
    const std::size_t at = find_line(r, line);
    EXPECT_LT(at, r.size()) << line;
    return {r.begin() + std::min(at + 1, r.size()), r.begin() + std::min(at + 1 + count, r.size())};
  }
  Host h;
  std::vector<std::string> r;
};

TEST_F(Composite, RegionsAndRectanglesAroundNodes) {
  flamma::Workspace& w = state().ws;
  const int ereg[] = {2, 2, 1, 3, 4, 3};
  for (int e = 1; e <= 6; ++e) EXPECT_EQ(w.EREG()[e], ereg[e - 1]) << "rectangle " << e;
  // The fictitious rectangle 5 is nobody's neighbour.
  const std::vector<std::vector<int>> around = {{1}, {1, 2}, {2}, {1, 3}, {1, 2, 3, 4}, {2, 4},
                                                {3}, {3, 4, 6}, {4, 6}, {}, {6}, {6}};
  for (int n = 1; n <= 12; ++n) {
    const auto& want = around[n - 1];
    ASSERT_EQ(w.NADJ()[n], static_cast<int>(want.size())) << "node " << n;
    for (int m = 1; m <= 4; ++m)
      EXPECT_EQ(w.NODEL()(m, n), m <= static_cast<int>(want.size()) ? want[m - 1] : 0) << n << "," << m;
  }
}

TEST_F(Composite, InterfaceNodesFollowMaterialNames) {
  // STEEL meets CONCRETE along x = 0.1; regions 1 and 3 share a name.
  const int map[] = {2, 2, 2, 0, 0, 0, 1, 1, 3, 1, 3, 3};
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(state().ws.NODREG()[n], map[n - 1]) << "node " << n;
  EXPECT_EQ(after("  1 - HOMOGENEOUS NODE", 8),
            (std::vector<std::string>{"", "      2 2 2", "", "      0 0 0", "", "      1 1 3", "", "      1 3 3"}));
}

TEST_F(Composite, VolumesOfRectanglesAndTriangle) {
  flamma::Workspace& w = state().ws;
  const float evol[] = {0.00125f, 0.00125f, 0.0025f, 0.005f, 0.0f, 0.005f};
  for (int e : {1, 2, 3, 4, 6}) EXPECT_FLOAT_EQ(w.EVOL()[e], evol[e - 1]) << e;
  // Non-fictitious rectangles 0.06, the triangle 2 * 0.1 * 0.1 / 2.
  double sum = 0.0;
  for (int n = 1; n <= 12; ++n) sum += w.VNODE()[n];
  EXPECT_NEAR(sum, 0.07, 1e-8);
  EXPECT_FLOAT_EQ(w.VNODE()[10], 0.01f / 3.0f);  // only the triangle
  const flamma::TriangleTable& t = state().triangles;
  EXPECT_FLOAT_EQ(t.TCOEF1[0], 1.0f);
  EXPECT_FLOAT_EQ(t.TCOEF2[0], 1.0f);
  EXPECT_EQ(after(" NODES AND REGIONS OF TRIANGULAR ELEMENTS", 2),
            (std::vector<std::string>{"", "   10    8    7         3"}));
}

TEST_F(Composite, RectangleCoefficientsRowsSumToZero) {
  flamma::Workspace& w = state().ws;
  for (int e = 1; e <= 6; ++e) {
    double sum = 0.0, size = 0.0;
    for (int m = 1; m <= 4; ++m) {
      sum += w.ECOEF()(m, e);
      size += std::fabs(w.ECOEF()(m, e));
    }
    EXPECT_LE(std::fabs(sum), 1e-7 * size) << e;
  }
}

TEST_F(Composite, MaterialEcho) {
  const flamma::MaterialTable& mt = state().materials;
  EXPECT_EQ(std::string(mt.REGNAME[4], 24), "AIR" + std::string(21, ' '));
  EXPECT_EQ(mt.THICKNESS[1], 1.0f);
  EXPECT_TRUE(mt.LHEAT[2]);
  EXPECT_FALSE(mt.LHEAT[3]);
  EXPECT_TRUE(mt.KCONST[3]);
  EXPECT_EQ(after(" REGION NUMBER  2", 15),
            (std::vector<std::string>{
                "",
                " STEEL                       THICKNESS     .500",
                "",
                " TEMP      CONDUCTIVITY             TEMP        ENTHALPY      ENT/TEMP",
                "",
                "     0.      .5400E+02                 0.      .0000E+00      .1000E+04",
                "  1000.      .2700E+02               100.      .1000E+06      .1000E+04",
                "                                    1000.      .1000E+07      .1000E+04",
                "",
                " INTERNALLY GENERATED HEAT",
                " TEMP      HEAT",
                "",
                "     0.      .1000E+02",
                "  1000.      .2000E+02",
                "",
            }));
  EXPECT_EQ(after(" REGION NUMBER  3", 5),
            (std::vector<std::string>{"", " CONCRETE                    THICKNESS    2.000", "",
                                      " Conductivity is kept constant after reaching maximum temperature", ""}));
  // The fictitious region 4 reads and writes nothing.
  EXPECT_EQ(find_line(r, " REGION NUMBER  4"), r.size());
}

TEST_F(Composite, NodeGroupsAndFlowItems) {
  const flamma::NodeGroups& g = state().groups;
  // Segments owned by region 2 (0.5), region 1 (1.0), nobody; region 2 and
  // region 3 (2.0) twice; the triangle's hypotenuse (2.0).
  const float seg[3][3] = {{0.05f, 0.1f, 0.0f}, {0.05f, 0.2f, 0.2f}, {static_cast<float>(std::sqrt(0.02) * 2.0)}};
  for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(g.GSEG[1][k], seg[0][k - 1]) << k;
  for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(g.GSEG[2][k], seg[1][k - 1]) << k;
  EXPECT_FLOAT_EQ(g.GSEG[3][1], seg[2][0]);
  EXPECT_EQ(g.CONVP[1], 1.0000001192092896f);
  EXPECT_EQ(g.CONVP[2], 1.25f);
  EXPECT_EQ(g.CONVP[3], 1.0E-7f);
  EXPECT_TRUE(g.GFIRE[1]);  // the later item's exposure
  EXPECT_FALSE(g.GFIRE[2]);

  const std::vector<std::string> heading = {" NODE GROUPS", " ***********"};
  const std::size_t at = find_line(r, heading[0]);
  ASSERT_LT(at + 12, r.size());
  EXPECT_EQ(std::vector<std::string>(r.begin() + at, r.begin() + at + 12),
            (std::vector<std::string>{" NODE GROUPS", " ***********",
                                      "           1           4           7          10", "", "",
                                      " BOUNDARY ELEMENT NOT FOUND",
                                      "           3           6           9          12",
                                      "          10           8", "", " NODE GROUP  1", " EMISSIVITY= .700    ",
                                      " CONVECTION FACTOR= 25.0    "}));
  EXPECT_EQ(after(" NODE GROUP  3", 1), (std::vector<std::string>{" NODES   10    8"}));
  EXPECT_EQ(after(" NODE GROUPS AND TYPES OF BOUNDARIES", 4),
            (std::vector<std::string>{"", " NODE GROUP  1 AMBIENT BOUNDARY", " NODE GROUP  2 AMBIENT BOUNDARY",
                                      " NODE GROUP  1 FIRE BOUNDARY"}));
}

// The echo of the sections in the order of "flamma.dat", and the fixed
// sections between them.
TEST_F(Composite, SectionsInOrder) {
  const std::vector<std::string> headings = {
      " COUPLED NODES", " NO COUPLED NODES", " MATERIAL DATA", " TRIANGULAR ELEMENTS", " INITIAL DATA",
      " INITIAL TEMPERATURE= .200E+02", " AMBIENT TEMPERATURE= .200E+02", " STEFAN-BOLTZMANN CONSTANT= .567E-07",
      " ABSOLUTE TEMPERATURE SHIFT= .273E+03", " NODE GROUPS", " PRESCRIBED FLOW BOUNDARY",
      " GENERATED/PRESCRIBED HEAT", " " + std::string(25, '*'), " NUMBER OF GENERATED/PRESCRIBED HEAT GROUPS =  0",
      " VOIDS", " THIS STRUCTURE HAS NO VOIDS", " TIME", " DRE   5.000000E-01", " INTERFACE NODES"};
  std::size_t at = 0;
  for (const auto& line : headings) {
    const std::size_t next = find_line(r, line, at);
    ASSERT_LT(next, r.size()) << line;
    at = next + 1;
  }
}

TEST(InputSections, TimeSection) {
  Host h;
  h.input(small_section().text());
  h.call(0.35f);
  const auto r = h.report();
  const std::size_t at = find_line(r, " DRE   3.500000E-01");
  ASSERT_LT(at + 8, r.size());
  EXPECT_EQ(std::vector<std::string>(r.begin() + at + 1, r.begin() + at + 9),
            (std::vector<std::string>{" MAXIMUM TIME=.350    ", " MAXIMUM TIME INCREMENT=.100E-02",
                                      " CRITICAL TIME INCREMENT FACTOR=.800    ",
                                      " MAXIMUM NUMBER OF TIME INCREMENTS=*****",
                                      " NUMBER OF STEPS BETWEEN UPDATING OF CONDUCTION MATRIX=    1",
                                      "  PRINT OUT TIMES   .00    .50E-01.10    .15    .20    .25    .30    .35    ",
                                      "", ""}));
}

TEST(InputSections, NumberOfPrintTimes) {
  const std::pair<float, int> cases[] = {{0.5f, 11}, {0.52f, 11}, {0.53f, 12}, {1.0f, 21}, {4.05f, 82}, {0.0f, 1}};
  // Tables up to 1400 degC: the 4 h run stays within them.
  Section section = small_section();
  section.materials = material("SOLID", false, "0 1 1400 1", 2, "0 0 1400 1400", 2);
  for (const auto& [dre, npt] : cases) {
    Host h;
    h.input(section.text());
    h.call(dre);
    ASSERT_EQ(h.err, "") << dre;
    const flamma::TimeControls& t = state().time;
    EXPECT_EQ(t.NPT, npt) << dre;
    EXPECT_EQ(t.TEND, dre);
    EXPECT_EQ(t.PTIME[npt - 1], static_cast<float>((npt - 1) * static_cast<double>(0.05f))) << dre;
  }
}

// The triangle of the unit example, half of a fictitious cell, in a plane
// and an axisymmetric model.
struct TriangleCase {
  bool axisymmetric;
  float share;  // each corner's volume
  float tcoef1, tcoef2;
  float segment;  // area of the hypotenuse as a boundary
};

TEST(InputSections, TriangleOfTheExample) {
  const float radius = static_cast<float>(0.1 * static_cast<double>(0.33333334f));
  const float hypotenuse = static_cast<float>(std::sqrt(0.05));
  const TriangleCase cases[] = {
      {false, 0.0033333334f, 0.25f, 1.0f, hypotenuse},
      {true, static_cast<float>(0.2 * 0.1 * radius / 6.0), static_cast<float>(0.25 * radius),
       static_cast<float>(1.0 * radius), static_cast<float>(std::sqrt(0.05) * 0.05)},
  };
  for (const TriangleCase& c : cases) {
    Section s;
    s.geometry = c.axisymmetric ? "T 0.1 0.2 0.1 0.2 2 1 0 1\nT 0.0 0.0 0.1 0.2\n0.0\n"
                                : "F 0.1 0.2 0.1 0.2 2 0 0 1\nT 0.0 0.0 0.1 0.2\n";
    s.materials = material("SOLID", false, "0 1 1000 1", 2, "0 0 1000 1000", 2);
    s.triangles = "3 2 1 1\n";
    s.groups = "1\n1 2 0.8 10 1\n3 2\n";
    s.flow = "1\nT 1\n";
    Host h;
    h.input(s.text());
    h.call();
    ASSERT_EQ(h.err, "") << c.axisymmetric;
    const flamma::TriangleTable& t = state().triangles;
    EXPECT_FLOAT_EQ(t.TCOEF1[0], c.tcoef1) << c.axisymmetric;
    EXPECT_FLOAT_EQ(t.TCOEF2[0], c.tcoef2) << c.axisymmetric;
    flamma::Workspace& w = state().ws;
    for (int n = 1; n <= 3; ++n) {
      EXPECT_FLOAT_EQ(t.VTRI[n], c.share) << n;
      EXPECT_FLOAT_EQ(w.VNODE()[n], c.share) << n;
      EXPECT_EQ(w.NODREG()[n], 1) << n;
    }
    EXPECT_EQ(w.VNODE()[4], 0.0f);
    EXPECT_EQ(w.NODREG()[4], -1);
    EXPECT_FLOAT_EQ(state().groups.GSEG[1][1], c.segment) << c.axisymmetric;
  }
}

TEST(InputSections, AllRegionsSolidGiveOneTwoFourNeighbours) {
  Host h;
  Section s = small_section();
  s.geometry = "F 0.125 0.125 0.375 0.25 1 0 0 0\n";  // exact squares
  h.input(s.text());
  h.call();
  ASSERT_EQ(h.err, "");
  flamma::Workspace& w = state().ws;
  // 4 by 3 lines: corners, border, inside.
  const int nadj[] = {1, 2, 1, 2, 4, 2, 2, 4, 2, 1, 2, 1};
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(w.NADJ()[n], nadj[n - 1]) << n;
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(w.NODREG()[n], 1) << n;
  for (int e = 1; e <= 6; ++e) {
    // Squares of F = 1: 2/3, -1/6, -1/6, -1/3 as 32-bit values.
    EXPECT_EQ(w.ECOEF()(1, e), static_cast<float>(2.0 / 3.0));
    EXPECT_EQ(w.ECOEF()(2, e), static_cast<float>(-1.0 / 6.0));
    EXPECT_EQ(w.ECOEF()(3, e), static_cast<float>(-1.0 / 6.0));
    EXPECT_EQ(w.ECOEF()(4, e), static_cast<float>(-1.0 / 3.0));
  }
}

}  // namespace
}  // namespace flamma_test

namespace flamma_test {
namespace {

// Nothing one call leaves in the tables reaches the next call: table points
// past the count read are 0 again, triangle shares are summed from zero.
TEST(InputSections, SecondCallStartsFromEmptyTables) {
  Section first = small_section();
  first.materials = material("SOLID", false, "0 1 500 2 1000 3", 3, "0 0 1000 1000", 2);
  first.geometry = "F 0.1 0.1 0.2 0.2 1 0 0 1\n";
  first.triangles = "4 2 1 1\n";
  Section second = first;
  second.materials = material("SOLID", false, "0 1 1000 1", 2, "0 0 1000 1000", 2);

  Host h;
  h.input(first.text());
  h.call();
  ASSERT_EQ(h.err, "");
  const float share = state().triangles.VTRI[1];
  h.input(second.text());
  h.call();
  ASSERT_EQ(h.err, "");
  const flamma::MaterialTable& mt = state().materials;
  EXPECT_EQ(mt.TCOND[0][1], 1000.0f);
  EXPECT_EQ(mt.TCOND[0][2], 0.0f);  // the first call's third point is gone
  EXPECT_EQ(mt.COND[0][2], 0.0f);
  // The echo shows this call's rows only.
  const auto r = h.report();
  const std::size_t at = find_line(r, " TEMP      CONDUCTIVITY             TEMP        ENTHALPY      ENT/TEMP");
  ASSERT_LT(at + 4, r.size());
  EXPECT_EQ(r[at + 3], "  1000.      .1000E+01              1000.      .1000E+04      .1000E+01");
  EXPECT_EQ(r[at + 4], "");
  EXPECT_EQ(state().triangles.VTRI[1], share);
  EXPECT_EQ(state().ws.VNODE()[1], share + 0.0025f);
}

// The sample section of examples/: every echo of the input sections, in the
// order of the file.
TEST(InputSections, SampleSectionEchoesEverySectionInOrder) {
  std::ifstream in(FLAMMA_SAMPLE_DAT, std::ios::binary);
  ASSERT_TRUE(in) << FLAMMA_SAMPLE_DAT;
  std::stringstream text;
  text << in.rdbuf();
  Host h;
  h.input(text.str());
  h.call();
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  const std::vector<std::string> order = {
      " MSS",           " COUPLED NODES", " MATERIAL DATA",  " REGION NUMBER  1",  " REGION NUMBER  5",
      " INITIAL DATA",  " NODE GROUPS",   " NODE GROUP  2",  " PRESCRIBED FLOW BOUNDARY",
      " NODE GROUP  1 FIRE BOUNDARY",     " NODE GROUP  2 AMBIENT BOUNDARY", " GENERATED/PRESCRIBED HEAT",
      " VOIDS",         " THIS STRUCTURE HAS NO VOIDS",    " TIME",           " INTERFACE NODES"};
  std::size_t at = 0;
  for (const auto& line : order) {
    const std::size_t next = find_line(r, line, at);
    ASSERT_LT(next, r.size()) << line;
    at = next + 1;
  }
  EXPECT_EQ(find_line(r, " REGION NUMBER  6"), r.size());  // fictitious
  EXPECT_EQ(find_line(r, " TRIANGULAR ELEMENTS"), r.size());
  EXPECT_EQ(find_line(r, " BOUNDARY ELEMENT NOT FOUND"), r.size());
}

}  // namespace
}  // namespace flamma_test
