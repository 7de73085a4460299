// The resistance core against hand calculations: MATRES on and between the
// curve points, solid rectangles, a steel plate under a concrete slab, a
// concrete-only section, and the mode that asks for the axial resistances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "section/plastic_resistance.h"
#include "tests/support/temp_folder.h"

namespace resistance {
namespace {

const float kTemps[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
const float kSteel[13] = {1, 1, 1, 1, 1, 0.78f, 0.47f, 0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0};

// A section on its own curve set, lines and temperature field, with the
// report in a scratch file.
class Section : public ::testing::Test {
 protected:
  float tcomp[400] = {}, ttens[400] = {}, kcomp[400] = {}, ktens[400] = {}, rroom[40] = {};
  std::int16_t ncurve[40] = {};
  float x[kLines] = {}, y[kLines] = {};
  std::vector<float> tfield = std::vector<float>(kLines * kLines, 0.0f);
  std::vector<std::int16_t> seg;
  int nxc = 0, nyc = 0;
  test_support::TempFolder folder{"resistance_test"};
  std::string dir, report_path;
  textrec::FileTable files;
  float RMPS = -5.0f, RMPSP = -6.0f, AXTF = -7.0f, AXCF = -8.0f;

  void SetUp() override {
    dir = folder.dir();
    report_path = dir + "/report.res";
  }

  CurveTables tables() const { return {tcomp, ttens, kcomp, ktens, rroom, ncurve}; }

  // Curve k of material m: points (t, r), reference strength f.
  void curve(int m, int k, std::vector<std::pair<float, float>> points, float f) {
    float* t = k == 1 ? tcomp : ttens;
    float* r = k == 1 ? kcomp : ktens;
    for (std::size_t p = 0; p < points.size(); ++p) {
      t[curve_index(m, p + 1)] = points[p].first;
      r[curve_index(m, p + 1)] = points[p].second;
    }
    ncurve[curve_index(m, k)] = static_cast<std::int16_t>(points.size());
    rroom[curve_index(m, k)] = f;
  }
  // The 13-point structural steel curves, strength f in both; or concrete
  // in compression only (tension reference 0).
  void steel(int m, float f) {
    for (int k = 1; k <= 2; ++k) {
      std::vector<std::pair<float, float>> pts;
      for (int p = 0; p < 13; ++p) pts.push_back({kTemps[p], kSteel[p]});
      curve(m, k, pts, f);
    }
  }
  void concrete(int m, float f) {
    std::vector<std::pair<float, float>> comp, tens;
    for (int p = 0; p < 13; ++p) {
      comp.push_back({kTemps[p], 1.0f});
      tens.push_back({kTemps[p], 0.0f});
    }
    curve(m, 1, comp, f);
    curve(m, 2, tens, 0.0f);
  }

  void grid(std::vector<float> xs, std::vector<float> ys) {
    std::copy(xs.begin(), xs.end(), x);
    std::copy(ys.begin(), ys.end(), y);
    nxc = static_cast<int>(xs.size()) - 1;
    nyc = static_cast<int>(ys.size()) - 1;
    seg.assign(nxc * nyc, 0);
  }
  std::int16_t& cell(int i, int j) { return seg[(j - 1) * nxc + (i - 1)]; }
  void fill(int m) {
    for (auto& c : seg) c = static_cast<std::int16_t>(m);
  }
  void uniform(float t) {
    for (auto& v : tfield) v = t;
  }

  float matres(float T, int m, int k) {
    float F = -1.0f;
    MATRES(tables(), T, F, m, k);
    return F;
  }

  std::vector<std::string> evaluate(int mode = 2) {
    files.open(textrec::Role::Report, report_path);
    const Setting at{tables(), x, y, &files, textrec::Role::Report, nullptr};
    PLASTIC_RESISTANCE(at, nxc, nyc, seg.data(), tfield.data(), RMPS, RMPSP, AXTF, AXCF, mode);
    files.close(textrec::Role::Report);
    std::ifstream in(report_path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = ss.str(), line;
    for (std::size_t at0 = 0, end; (end = all.find("\r\n", at0)) != std::string::npos; at0 = end + 2)
      lines.push_back(all.substr(at0, end - at0));
    return lines;
  }

  // The two ordinates from the neutral-axis group.
  static double ordinate(const std::vector<std::string>& r, int which) {
    return std::atof(r[r.size() - 2 + which].substr(26, 8).c_str());
  }
};

TEST_F(Section, MatresBelowAtBetweenAndAboveThePoints) {
  curve(4, 1, {{100, 0.9f}, {200, 0.5f}, {300, 0.5f}, {400, 0.1f}}, 10.0f);
  curve(4, 2, {{50, 0.8f}, {150, 0.4f}}, 20.0f);
  const struct {
    float T;
    int k;
    double F;
  } cases[] = {
      {99.99f, 1, 10.0},   // below the first point: the reference strength, not r(1)
      {100.0f, 1, 9.0},    // at the first point: reference times r(1)
      {150.0f, 1, 7.0},    // between points 1 and 2
      {200.0f, 1, 5.0},    // an inner point
      {250.0f, 1, 5.0},    // on a flat interval
      {350.0f, 1, 3.0},
      {400.0f, 1, 1.0},    // at the last point
      {400.01f, 1, 0.0},   // above the last point
      {49.0f, 2, 20.0},    // curve 2 reads TTENS, KTENS and the tension reference
      {100.0f, 2, 12.0},
      {100.0f, 3, 12.0},   // any curve other than 1 is the tension curve
      {151.0f, 2, 0.0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(matres(c.T, 4, c.k), static_cast<float>(c.F)) << c.T << " curve " << c.k;
  EXPECT_EQ(matres(10.0f, 5, 1), 0.0f) << "a curve without points";
}

TEST_F(Section, MatresOnOnePointCurvesAndZeroWidthIntervals) {
  curve(1, 1, {{300, 0.5f}}, 8.0f);
  EXPECT_EQ(matres(299.0f, 1, 1), 8.0f);
  EXPECT_EQ(matres(300.0f, 1, 1), 4.0f);
  EXPECT_EQ(matres(301.0f, 1, 1), 0.0f);
  curve(2, 1, {{100, 0.9f}, {100, 0.5f}, {200, 0.1f}}, 10.0f);
  EXPECT_FLOAT_EQ(matres(100.0f, 2, 1), 9.0f);  // the factor of the point that starts the interval
  EXPECT_FLOAT_EQ(matres(150.0f, 2, 1), 3.0f);
  EXPECT_EQ(matres(std::nanf(""), 2, 1), 0.0f);
}

// b = 0.3, h = 0.5 above y = 0.1, cut into uneven cells, one material.
TEST_F(Section, SolidSteelRectangleAtUniformTemperatures) {
  const double f = 355.0, b = 0.3, h = 0.5;
  const struct {
    float T;
    double k;
  } cases[] = {{15.0f, 1.0}, {500.0f, 0.78}, {600.0f, 0.47}, {550.0f, (0.78 + 0.47) / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    steel(2, 355.0f);
    grid({0.0f, 0.05f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.225f, 0.35f, 0.5f, 0.6f});
    fill(2);
    uniform(c.T);
    const auto r = evaluate();
    const double force = f * c.k * b * h, moment = f * c.k * b * h * h / 4;
    EXPECT_NEAR(AXTF, force, force * 1e-6);
    EXPECT_NEAR(AXCF, force, force * 1e-6);
    EXPECT_NEAR(RMPSP, moment, moment * 1e-5);
    EXPECT_NEAR(RMPS, moment, moment * 1e-5);
    EXPECT_NEAR(ordinate(r, 0), 0.35, 1e-5);
    EXPECT_NEAR(ordinate(r, 1), 0.35, 1e-5);
  }
}

TEST_F(Section, ReportGroupsFollowBothPasses) {
  steel(1, 1.0f);
  grid({0, 1}, {0, 1, 2});
  fill(1);
  const auto r = evaluate();
  const std::vector<std::string> expected = {"",
                                             "",
                                             "RESISTANCE CAPACITY OF THE SECTION:",
                                             "",
                                             "   Positive plastic moment =      1.00000     (kN*m)",
                                             "   Negative plastic moment =      1.00000     (kN*m)",
                                             "   Normal tension force =         2.00000     (kN)",
                                             "   Normal compression force =     2.00000     (kN)",
                                             "",
                                             "",
                                             "ORDINATE OF NEUTRAL AXIS : ",
                                             "",
                                             "Positive plastic moment :  1.00000 (m)",
                                             "Negative plastic moment :  1.00000 (m)"};
  EXPECT_EQ(r, expected);
}

// S reaches the target exactly at the top of row 1: that row stops the
// search with r = 0 and the axis on its upper line, not on the top of the
// empty row 2 above it.
TEST_F(Section, TargetReachedAtTheEndOfARow) {
  steel(1, 1.0f);
  grid({0, 1}, {0, 1, 2, 3});
  cell(1, 1) = 1;
  cell(1, 3) = 1;
  const auto r = evaluate();  // Nc = Nt = 2; S = 2 after row 1
  EXPECT_EQ(AXCF, 2.0f);
  EXPECT_EQ(ordinate(r, 0), 1.0);
  EXPECT_EQ(ordinate(r, 1), 1.0);
  EXPECT_EQ(RMPSP, 2.0f);  // compression 1 at 2.5 above, tension 1 at 0.5 below
  EXPECT_EQ(RMPS, 2.0f);
}

// A steel plate 0.2 by 0.02 under a concrete slab 1.0 by 0.12 (compression
// only) at 20 °C. Positive moment: the axis lies in the slab where
// 30 * 1.0 * (0.14 - z) = 1.42, the plate's tension. Negative moment: no
// tension in the slab, so the axis halves the plate.
TEST_F(Section, SteelPlateUnderConcreteSlab) {
  steel(1, 355.0f);
  concrete(2, 30.0f);
  curve(3, 1, {}, 99.0f);  // a material without points carries nothing
  grid({0.0f, 0.4f, 0.6f, 1.0f}, {0.0f, 0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.12f, 0.14f});
  cell(2, 1) = 1;
  cell(1, 1) = 3;
  for (int j = 2; j <= 7; ++j)
    for (int i = 1; i <= 3; ++i) cell(i, j) = 2;
  uniform(20.0f);
  const auto r = evaluate();

  const double ns = 355.0 * 0.2 * 0.02, nc = 30.0 * 1.0 * 0.12;
  const double z = 0.14 - ns / 30.0;
  const double positive = ns * ((0.14 - z) / 2 + (z - 0.01));
  const double negative = 355.0 * 0.2 * 0.02 * 0.02 / 4;
  EXPECT_NEAR(AXTF, ns, 1e-6);
  EXPECT_NEAR(AXCF, ns + nc, 1e-6);
  EXPECT_NEAR(RMPSP, positive, 1e-6);
  EXPECT_NEAR(ordinate(r, 0), z, 1e-5);
  EXPECT_NEAR(RMPS, negative, 1e-7);
  EXPECT_NEAR(ordinate(r, 1), 0.01, 1e-5);
}

// Without tension strength the second pass has target 0: it stops in row 1
// with r = 1, so the axis is y(1) and the moment 0. With row 1 empty the
// stop row has no resistance: r = 0, the axis at the top of row 1.
TEST_F(Section, ConcreteOnlySection) {
  concrete(1, 30.0f);
  grid({0.0f, 0.5f, 1.0f}, {0.25f, 0.5f, 0.75f});  // binary fractions: no rounding
  fill(1);
  auto r = evaluate();
  EXPECT_EQ(AXTF, 0.0f);
  EXPECT_EQ(AXCF, 15.0f);
  EXPECT_EQ(RMPS, 0.0f);
  EXPECT_EQ(ordinate(r, 1), 0.25);

  cell(1, 1) = cell(2, 1) = 0;
  r = evaluate();
  EXPECT_EQ(RMPS, 0.0f);
  EXPECT_EQ(ordinate(r, 1), 0.5);
}

// The axial resistances alone: the moments keep their values and nothing
// is reported; any other mode evaluates in full.
TEST_F(Section, ModeOneGivesTheAxialResistancesOnly) {
  steel(1, 2.0f);
  grid({0, 1}, {0, 1});
  fill(1);
  EXPECT_TRUE(evaluate(1).empty());
  EXPECT_EQ(AXTF, 2.0f);
  EXPECT_EQ(AXCF, 2.0f);
  EXPECT_EQ(RMPS, -5.0f);
  EXPECT_EQ(RMPSP, -6.0f);
  for (int mode : {0, 2, -1}) {
    RMPS = RMPSP = -1.0f;
    EXPECT_EQ(evaluate(mode).size(), 14u) << mode;
    EXPECT_EQ(RMPSP, 0.5f) << mode;
  }
}

// The temperature of a cell is the mean of its four corners.
TEST_F(Section, CellTemperatureIsTheMeanOfItsCorners) {
  steel(1, 1.0f);
  grid({0, 1}, {0, 1});
  fill(1);
  tfield[0] = 400.0f;          // (1, 1)
  tfield[1] = 600.0f;          // (2, 1)
  tfield[kLines] = 500.0f;     // (1, 2)
  tfield[kLines + 1] = 700.0f; // (2, 2): mean 550
  evaluate(1);
  EXPECT_FLOAT_EQ(AXTF, 0.625f);
}

}  // namespace
}  // namespace resistance
