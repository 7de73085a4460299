// Voids: the view factors, exchange matrices and node matrices of the
// enclosure against closed-form values, the routines of the setup, the
// slices of two voids, the air iteration, and the echo of the section.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "thermal/flamma_state.h"
#include "thermal_fixtures.h"
#include "tests/support/test_names.h"

namespace flamma {
namespace {

using flamma_test::find_line;
using flamma_test::Host;
using flamma_test::material;
using flamma_test::Section;

constexpr double kSigma = 5.67e-8;
const double kRoot2 = std::sqrt(2.0), kRoot5 = std::sqrt(5.0);

// A plane mesh of unit cells, lines at 0, 1, 2, ... up to xmax and ymax, one
// material of thickness 1; the fictitious cells (the voids) as region
// limits "x0 y0 x1 y1"; no flow boundary.
Section unit_mesh(int xmax, int ymax, const std::vector<std::string>& fictitious, const std::string& groups,
                  const std::string& voids) {
  Section s;
  s.geometry = "F 1 1 " + std::to_string(xmax) + " " + std::to_string(ymax) + " " +
               std::to_string(fictitious.size() + 1) + " 0 0 0\n";
  for (const auto& f : fictitious) s.geometry += "T " + f + "\n";
  s.materials = material("SOLID", false, "0 1 1000 1", 2, "0 0 1000 1000", 2);
  s.groups = groups;
  s.flow = "0\n";
  s.voids = voids;
  return s;
}

// Node at the integer point (x, y) of a unit mesh of iy y-lines.
int node(int x, int y, int iy) { return x * iy + y + 1; }

// The closed unit square void of the 4 by 4 line mesh: corners (1,1), (2,1),
// (2,2), (1,2), one segment per side.
const int kBL = node(1, 1, 4), kBR = node(2, 1, 4), kTR = node(2, 2, 4), kTL = node(1, 2, 4);

std::string group(int g, double emissivity, double convection, const std::vector<int>& nodes) {
  std::string s = std::to_string(g) + " " + std::to_string(nodes.size()) + " " + std::to_string(emissivity) + " " +
                  std::to_string(convection) + " 1\n";
  for (int n : nodes) s += std::to_string(n) + " ";
  return s + "\n";
}

// Runs the section for no time at all: input, setup, the increment at time 0.
void run(const Section& section) {
  Host h;
  h.input(section.text());
  h.call(0.0f);
  ASSERT_EQ(h.err, "");
}

// (i, j) of a 1-based square matrix with leading dimension ld.
float at(const float* a, int ld, int i, int j) { return a[(j - 1) * ld + (i - 1)]; }

// The view factors of void v from the state a run left.
std::vector<float> view_factors(int v) {
  FlammaState& s = state();
  std::vector<float> f(kMaxVoidSegments * kMaxVoidSegments, -1.0f);
  VIEW_FACTORS(s, s.ws.XN(), s.ws.YN(), v, f.data());
  return f;
}

void expect_matrix(const float* a, int ld, const std::vector<std::vector<double>>& want, double tolerance,
                   const std::string& what) {
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t j = 0; j < want.size(); ++j)
      EXPECT_NEAR(at(a, ld, int(i + 1), int(j + 1)), want[i][j], tolerance)
          << what << " (" << i + 1 << ", " << j + 1 << ")";
}

TEST(VoidViewFactors, ClosedUnitSquareAgainstCrossedStringsInEitherDirection) {
  const double opposite = kRoot2 - 1.0, adjacent = (2.0 - kRoot2) / 2.0;
  const std::vector<std::vector<double>> want = {{0, adjacent, opposite, adjacent},
                                                 {adjacent, 0, adjacent, opposite},
                                                 {opposite, adjacent, 0, adjacent},
                                                 {adjacent, opposite, adjacent, 0}};
  for (bool reversed : {false, true}) {
    const std::vector<int> contour = reversed ? std::vector<int>{kBL, kTL, kTR, kBR, kBL}
                                              : std::vector<int>{kBL, kBR, kTR, kTL, kBL};
    run(unit_mesh(3, 3, {"1 1 2 2"}, "1\n" + group(1, 1.0, 0.0, contour), "VOID\n1\nF F 1 0 0 0\n"));
    const std::vector<float> f = view_factors(1);
    expect_matrix(f.data(), kMaxVoidSegments, want, 2e-7, reversed ? "clockwise" : "counterclockwise");
    for (int i = 1; i <= 4; ++i) {
      double row = 0.0;
      for (int j = 1; j <= 4; ++j) row += at(f.data(), kMaxVoidSegments, i, j);
      EXPECT_NEAR(row, 1.0, 3e-7) << "row " << i;
    }
    // Nothing beyond the void's segments; the areas of its sides.
    EXPECT_EQ(at(f.data(), kMaxVoidSegments, 5, 1), 0.0f);
    EXPECT_EQ(at(f.data(), kMaxVoidSegments, 1, 5), 0.0f);
    for (int l = 0; l < 4; ++l) EXPECT_EQ(state().voids.VWORK1[l], 1.0f);
  }
}

// A half or quarter model of a rectangular void: the contour ends on the
// symmetry axes, and the mirror images stand for the rest of the void.
struct Mirrored {
  const char* name;
  Section section;
  std::vector<std::vector<double>> want;  // F of the full void, folded onto the model's segments
  std::vector<float> hconv;               // convection factor 2 on segments of area 1
};

void PrintTo(const Mirrored& m, std::ostream* os) { *os << m.name; }

class VoidMirrors : public testing::TestWithParam<Mirrored> {};

TEST_P(VoidMirrors, ViewFactorsOfTheFullVoidAndHalfConductanceAtTheAxis) {
  const Mirrored& c = GetParam();
  run(c.section);
  const std::vector<float> f = view_factors(1);
  expect_matrix(f.data(), kMaxVoidSegments, c.want, 2e-7, c.name);
  const VoidState& vs = state().voids;
  const int ns = static_cast<int>(c.want.size());
  EXPECT_EQ(vs.NVNODE[0], ns + 1);  // open: both ends on an axis
  for (int k = 0; k <= ns; ++k) EXPECT_EQ(vs.HCONV[k], c.hconv[k]) << k;
}

// Half of a void 1 wide and 2 high, cut by the x-axis: its left side (1,0)
// to (1,1), top (1,1) to (2,1), right side (2,1) to (2,0). The closed forms:
// a side sees the top at (2 - sqrt2)/2 and the mirrored top (3 - sqrt5)/2 -
// (2 - sqrt2)/2 (from the adjacent-plates rule for the whole left side and
// the lower half); the top sees its mirror across the height 2 at sqrt5 - 2.
const double kSideTop = (3.0 - kRoot5) / 2.0, kSideSide = (kRoot5 - 1.0) / 2.0, kTopTop = kRoot5 - 2.0;
// Quarter of a square void of side 2 centred on the origin: its right side
// (1,0) to (1,1) and top (1,1) to (0,1). A side sees the opposite side's two
// halves at sqrt2 - 1 (parallel plates 2 by 2) and both halves of each
// adjacent side at 2 - sqrt2.
const double kQuarterSelf = kRoot2 - 1.0, kQuarterOther = 2.0 - kRoot2;

INSTANTIATE_TEST_SUITE_P(
    Voids, VoidMirrors,
    testing::Values(
        Mirrored{"SymmetricalAboutTheXAxis",
                 unit_mesh(3, 2, {"1 0 2 1"},
                           "1\n" + group(1, 0.8, 2.0, {node(1, 0, 3), node(1, 1, 3), node(2, 1, 3), node(2, 0, 3)}),
                           "VOID\n1\nT F 1 0 0 0\n"),
                 {{0, kSideTop, kSideSide}, {kSideTop, kTopTop, kSideTop}, {kSideSide, kSideTop, 0}},
                 {1.0f, 2.0f, 2.0f, 1.0f}},
        Mirrored{"SymmetricalAboutBothAxes",
                 unit_mesh(2, 2, {"0 0 1 1"},
                           "1\n" + group(1, 0.8, 2.0, {node(1, 0, 3), node(1, 1, 3), node(0, 1, 3)}),
                           "VOID\n1\nT T 1 0 0 0\n"),
                 {{kQuarterSelf, kQuarterOther}, {kQuarterOther, kQuarterSelf}},
                 {1.0f, 2.0f, 1.0f}}),
    test_support::ByName());

// The unit square with four groups, one per side (bottom, right, top, left).
Section square_of_sides(double bottom, double right, double top, double left) {
  const std::string groups = "4\n" + group(1, bottom, 1.0, {kBL, kBR}) + group(2, right, 1.0, {kBR, kTR}) +
                             group(3, top, 1.0, {kTR, kTL}) + group(4, left, 1.0, {kTL, kBL});
  return unit_mesh(3, 3, {"1 1 2 2"}, groups, "VOID\n1\nF F 1 2 3 4\n");
}

TEST(VoidExchange, BlackWallsOfThicknessOneGiveSigmaAreaTimesViewFactorLessOne) {
  run(square_of_sides(1.0, 1.0, 1.0, 1.0));
  const double opposite = kRoot2 - 1.0, adjacent = (2.0 - kRoot2) / 2.0;
  const std::vector<std::vector<double>> f = {{0, adjacent, opposite, adjacent},
                                              {adjacent, 0, adjacent, opposite},
                                              {opposite, adjacent, 0, adjacent},
                                              {adjacent, opposite, adjacent, 0}};
  const float* e = state().voids.VIEWF;  // the segment exchange matrix of the last void
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      const double want = kSigma * 1.0 * (f[i - 1][j - 1] - (i == j ? 1.0 : 0.0));
      EXPECT_NEAR(at(e, kMaxVoidSegments, i, j), want, 1e-6 * kSigma) << i << ", " << j;
    }
}

TEST(VoidExchange, TwoGreySurfacesAgainstTheClosedFormNetExchange) {
  // Wall 1 (bottom and top, emissivity 0.8) hot, wall 2 (the sides, 0.3)
  // cold. By the square's symmetry each wall has one radiosity, so the net
  // exchange is that of two grey surfaces: areas 2 and 2, wall 1 seeing
  // wall 2 at 2 - sqrt2 (and itself at sqrt2 - 1).
  const double e1 = 0.8, e2 = 0.3, a1 = 2.0, a2 = 2.0, f12 = 2.0 - kRoot2;
  run(square_of_sides(e1, e2, e1, e2));
  const double hot = std::pow(900.0 + 273.15, 4), cold = std::pow(100.0 + 273.15, 4);
  const double theta4[4] = {hot, cold, hot, cold};
  const double net = kSigma * (hot - cold) / ((1 - e1) / (e1 * a1) + 1 / (a1 * f12) + (1 - e2) / (e2 * a2));
  const float* e = state().voids.VIEWF;
  for (int i = 1; i <= 4; ++i) {
    double q = 0.0;
    for (int j = 1; j <= 4; ++j) q += at(e, kMaxVoidSegments, i, j) * theta4[j - 1];
    // Into each hot segment -net/2, into each cold one +net/2.
    EXPECT_NEAR(q, (i % 2 == 1 ? -0.5 : 0.5) * net, 4e-7 * net) << "segment " << i;
  }
}

// A void of 2 by 2 cells in a 4 by 4 cell mesh, one group per side with its
// own emissivity: 8 segments and boundary nodes.
Section two_by_two_void() {
  const int iy = 5;
  auto n = [iy](int x, int y) { return node(x, y, iy); };
  const std::string groups = "4\n" + group(1, 0.9, 1.0, {n(1, 1), n(2, 1), n(3, 1)}) +
                             group(2, 0.2, 1.0, {n(3, 1), n(3, 2), n(3, 3)}) +
                             group(3, 0.6, 1.0, {n(3, 3), n(2, 3), n(1, 3)}) +
                             group(4, 1.0, 1.0, {n(1, 3), n(1, 2), n(1, 1)});
  return unit_mesh(4, 4, {"1 1 3 3"}, groups, "VOID\n1\nF F 1 2 3 4\n");
}

TEST(VoidExchange, NodesShareTheirSegmentsHeatAndAClosedVoidConservesEnergy) {
  run(two_by_two_void());
  FlammaState& s = state();
  const VoidState& vs = s.voids;
  ASSERT_EQ(vs.NVNODE[0], 8);
  // The segment exchange matrix the setup left (segment s joins boundary
  // nodes s and s+1, the last one node 1).
  const std::vector<float> e(vs.VIEWF, vs.VIEWF + kMaxVoidSegments * 8);
  RealArray TNODE = s.ws.TNODE(), QEXT = s.ws.QEXT();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> temperature(20.0f, 1000.0f);
  for (int trial = 0; trial < 3; ++trial) {
    double sum = 0.0, scale = 0.0, theta4[8], segment4[8], segment_q[8];
    for (int k = 0; k < 8; ++k) {
      TNODE[vs.VNODES[k]] = temperature(random);
      QEXT[vs.VNODES[k]] = 0.0f;
      theta4[k] = std::pow(TNODE[vs.VNODES[k]] + 273.15, 4);
    }
    VOID_RADIOSITY(s, TNODE, QEXT);
    // Each segment at the mean theta^4 of its ends, each node with half the
    // heat of each of its two segments.
    for (int k = 0; k < 8; ++k) segment4[k] = 0.5 * (theta4[k] + theta4[(k + 1) % 8]);
    for (int i = 0; i < 8; ++i) {
      segment_q[i] = 0.0;
      for (int j = 0; j < 8; ++j) segment_q[i] += at(e.data(), kMaxVoidSegments, i + 1, j + 1) * segment4[j];
    }
    for (int k = 0; k < 8; ++k) scale += std::fabs(QEXT[vs.VNODES[k]]);
    EXPECT_GT(scale, 1000.0);
    for (int k = 0; k < 8; ++k) {
      const double want = 0.5 * (segment_q[(k + 7) % 8] + segment_q[k]);
      EXPECT_NEAR(QEXT[vs.VNODES[k]], want, 1e-6 * scale) << "trial " << trial << ", node " << vs.VNODES[k];
      sum += QEXT[vs.VNODES[k]];
    }
    EXPECT_NEAR(sum, 0.0, 4e-7 * scale) << "trial " << trial;
  }
  for (int k = 0; k < 8; ++k) {
    TNODE[vs.VNODES[k]] = 600.0f;
    QEXT[vs.VNODES[k]] = 0.0f;
  }
  VOID_RADIOSITY(s, TNODE, QEXT);
  const double scale = kSigma * std::pow(873.15, 4);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(QEXT[vs.VNODES[k]], 0.0, 2e-7 * scale) << "node " << vs.VNODES[k];
}

TEST(InvertMatrix, KnownInverseInPlaceAndTheStepOfAZeroPivot) {
  // A matrix of determinant 1 with an integer inverse, in a block of
  // leading dimension 4; the fourth row is not touched.
  float a[16];
  const float matrix[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
  const float inverse[3][3] = {{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}};
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) a[(j - 1) * 4 + i - 1] = (i <= 3 && j <= 3) ? matrix[i - 1][j - 1] : 99.0f;
  EXPECT_EQ(INVERT_MATRIX(a, 3, 4), 0);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(at(a, 4, i, j), inverse[i - 1][j - 1], 2e-5) << i << ", " << j;
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(at(a, 4, 4, k), 99.0f);

  // Singular: the second pivot is exactly 0 after the first exchange.
  float b[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  EXPECT_EQ(INVERT_MATRIX(b, 2, 2), 2);
  float c[1] = {0.0f};
  EXPECT_EQ(INVERT_MATRIX(c, 1, 1), 1);
}

TEST(VoidTwoVoids, EachVoidInItsOwnSliceOfNodesConductancesAndMatrix) {
  // Void A: the unit cell (1,1)-(2,2); void B: two cells (3,1)-(5,2); 7 by 4
  // lines. B alone gives the values that B as the second void must give.
  const int iy = 4;
  auto n = [iy](int x, int y) { return node(x, y, iy); };
  const std::string a = group(1, 0.7, 3.0, {n(1, 1), n(2, 1), n(2, 2), n(1, 2), n(1, 1)});
  const std::string b = group(2, 0.5, 5.0, {n(3, 1), n(4, 1), n(5, 1), n(5, 2), n(4, 2), n(3, 2), n(3, 1)});
  const std::vector<std::string> holes = {"1 1 2 2", "3 1 5 2"};
  FlammaState& s = state();
  const VoidState& vs = s.voids;
  // One increment's void step at a field of its own.
  auto step = [&]() {
    RealArray TNODE = s.ws.TNODE(), QEXT = s.ws.QEXT();
    for (int m = 1; m <= s.lines.NN; ++m) {
      TNODE[m] = 100.0f + 37.0f * static_cast<float>(m % 7);
      QEXT[m] = 0.0f;
    }
    VOID_STEP(s, TNODE, QEXT);
  };

  run(unit_mesh(6, 3, holes, "2\n" + a + b, "VOID\n1\nF F 2 0 0 0\n"));
  ASSERT_EQ(vs.NVNODE[0], 6);
  const std::vector<std::int32_t> nodes_b(vs.VNODES, vs.VNODES + 6);
  const std::vector<float> hconv_b(vs.HCONV, vs.HCONV + 6);
  const std::vector<float> exchange_b(vs.VEXCH, vs.VEXCH + 36);
  step();
  const float air_b = vs.TAIR[0];
  std::vector<float> q_b;
  for (int m : nodes_b) q_b.push_back(s.ws.QEXT()[m]);

  run(unit_mesh(6, 3, holes, "2\n" + a + b, "VOID\n2\nF F 1 0 0 0\nF F 2 0 0 0\n"));
  ASSERT_EQ(vs.NVNODE[0], 4);
  ASSERT_EQ(vs.NVNODE[1], 6);
  EXPECT_EQ(std::vector<std::int32_t>(vs.VNODES, vs.VNODES + 4),
            (std::vector<std::int32_t>{n(1, 1), n(2, 1), n(2, 2), n(1, 2)}));
  EXPECT_EQ(std::vector<std::int32_t>(vs.VNODES + 4, vs.VNODES + 10), nodes_b);
  EXPECT_EQ(std::vector<float>(vs.HCONV + 4, vs.HCONV + 10), hconv_b);
  EXPECT_EQ(std::vector<float>(vs.VEXCH + 16, vs.VEXCH + 52), exchange_b);
  EXPECT_EQ(vs.HCONV[0], 3.0f);  // a corner of A: half of each of its two unit segments
  step();
  EXPECT_EQ(vs.TAIR[1], air_b);
  for (std::size_t k = 0; k < nodes_b.size(); ++k) EXPECT_EQ(s.ws.QEXT()[nodes_b[k]], q_b[k]) << "node " << nodes_b[k];
  EXPECT_NE(vs.TAIR[0], air_b);
}

// The air iteration on a hand-built void of two wall nodes (1 and 2).
class AirTemperature : public testing::Test {
 protected:
  void SetUp() override {
    VoidState& vs = s.voids;
    vs.LVOID = true;
    vs.NVOID = 1;
    vs.VSYMX[0] = vs.VSYMY[0] = false;
    vs.NVNODE[0] = 2;
    vs.VNODES[0] = 1;
    vs.VNODES[1] = 2;
    s.initial.TABS = 273.15f;
  }
  // Walls at t1, t2 with conductances h1, h2; air at tair before the call.
  void call(float t1, float t2, float h1, float h2, float tair) {
    VoidState& vs = s.voids;
    vs.HCONV[0] = h1;
    vs.HCONV[1] = h2;
    vs.TAIR[0] = tair;
    tnode[0].r = t1;
    tnode[1].r = t2;
    qext[0].r = qext[1].r = 0.5f;
    testing::internal::CaptureStdout();
    VOID_AIR_TEMPERATURE(s, RealArray{tnode}, RealArray{qext});
    console = testing::internal::GetCapturedStdout();
  }
  float air() const { return s.voids.TAIR[0]; }
  FlammaState& s = state();
  Word tnode[2] = {}, qext[2] = {};
  std::string console;
};

TEST_F(AirTemperature, WallsAtTheAirTemperatureLeaveAirAndWallsAlone) {
  // The start of a run: walls and air at the initial temperature.
  call(20.00001f, 20.00001f, 2.0f, 3.0f, 20.00001f);
  EXPECT_EQ(air(), 20.00001f);
  EXPECT_EQ(qext[0].r, 0.5f);
  EXPECT_EQ(qext[1].r, 0.5f);
  // Walls without convection factor: no conductance either.
  call(300.0f, 500.0f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(air(), 20.0f);
  EXPECT_EQ(qext[0].r, 0.5f);
  EXPECT_EQ(console, "");
}

TEST_F(AirTemperature, ConvergedAtOnceKeepsTheAirWhateverCameBefore) {
  // Walls 100 and 300 with equal conductances balance near 200: from 200.01
  // the weighted wall temperature is within the tolerance at once (but not
  // equal, so a secant step through any other point would move the air).
  // Before it, an iteration that ran all ten evaluations: none of its
  // points may enter.
  call(100.0f, 1000.0f, 1.0f, 1.0e8f, 20.0f);
  ASSERT_NE(console, "");
  const float start = 200.01f;
  call(100.0f, 300.0f, 2.0f, 2.0f, start);
  EXPECT_EQ(air(), start);
  const double exponent = 0.33f;
  const float h1 = static_cast<float>(2.0 * std::pow(static_cast<double>(start) - 100.0, exponent));
  const float h2 = static_cast<float>(2.0 * std::pow(300.0 - static_cast<double>(start), exponent));
  EXPECT_FLOAT_EQ(qext[0].r, static_cast<float>(0.5 + h1 * (static_cast<double>(start) - 100.0)));
  EXPECT_FLOAT_EQ(qext[1].r, static_cast<float>(0.5 + h2 * (static_cast<double>(start) - 300.0)));
  EXPECT_EQ(console, "");
}

TEST_F(AirTemperature, TenEvaluationsWithoutConvergenceTakeTheTenthWeightedWallTemperature) {
  // A wall of overwhelming conductance: the iteration circles it without
  // meeting the tolerance; the tenth weighted wall temperature is that
  // wall's, so its node gets no heat and the other wall gives its heat to
  // the air.
  call(100.0f, 1000.0f, 1.0f, 1.0e8f, 20.0f);
  console.erase(std::remove(console.begin(), console.end(), '\r'), console.end());
  EXPECT_EQ(console, "\n\n\n CONVERGENCE NOT ACHIEVED FOR THE AIR TEMPERATURE IN ENCLOSURE NUMBER  1\n");
  EXPECT_EQ(air(), 1000.0f);
  EXPECT_EQ(qext[1].r, 0.5f);
  EXPECT_GT(qext[0].r, 0.5f + 900.0f);
}

TEST_F(AirTemperature, WallBelowATenthOfADegreeCountsWithThePreviousAir) {
  call(0.05f, 500.0f, 2.0f, 3.0f, 100.0f);
  const float cold_wall = air();
  const float q_cold = qext[0].r, q_warm = qext[1].r;
  call(100.0f, 500.0f, 2.0f, 3.0f, 100.0f);
  EXPECT_EQ(cold_wall, air());
  EXPECT_EQ(q_cold, qext[0].r);
  EXPECT_EQ(q_warm, qext[1].r);
  EXPECT_GT(air(), 100.0f);
  EXPECT_LT(air(), 500.0f);
}

TEST_F(AirTemperature, AirAndWeightedWallOfOppositeSignsAreNoDivisionByZero) {
  // Ta = -10 and Tn = 10 at the first evaluation: not converged; the half
  // step reaches 0, the secant the wall temperature, where no wall differs
  // from the air: the void is left as it was.
  call(10.0f, 10.0f, 1.0f, 1.0f, -10.0f);
  EXPECT_EQ(air(), -10.0f);
  EXPECT_EQ(qext[0].r, 0.5f);
  EXPECT_EQ(console, "");
}

TEST(VoidInput, EchoOfTheSectionAndTheAirTemperaturesAtThePrintTimes) {
  // The quarter model of a square void: its right side and its top.
  const int iy = 3;
  const std::string groups = "2\n" + group(1, 0.8, 2.0, {node(1, 0, iy), node(1, 1, iy)}) +
                             group(2, 0.8, 2.0, {node(1, 1, iy), node(0, 1, iy)});
  Host h;
  h.input(unit_mesh(2, 2, {"0 0 1 1"}, groups, "VOIDS with text after the keyword\n1\nT T 1 2 0 0\n").text());
  h.call(0.05f);
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  const std::size_t at = find_line(r, " VOIDS");
  ASSERT_LT(at + 8, r.size());
  const std::vector<std::string> echo(r.begin() + at, r.begin() + at + 8);
  EXPECT_EQ(echo, (std::vector<std::string>{
                      " VOIDS", " *****", "", " NUMBER OF VOIDS= 1", "",
                      " VOID NUMBER 1 IS SURROUNDED BY THE FOLLOWING NODE GROUP(S)  1  2",
                      " VOID NUMBER 1 IS SYMMETRICAL AROUND THE X-AXIS           ",
                      " VOID NUMBER 1 IS SYMMETRICAL AROUND THE Y-AXIS          "}));
  // Time 0: the start value.
  const std::size_t first = find_line(r, " ENCLOSURE AIR TEMPERATURE");
  ASSERT_LT(first + 2, r.size());
  EXPECT_EQ(r[first + 1], " VOID NUMBER 1   TAIR=  20.");
  EXPECT_EQ(r[first + 2], "");
  EXPECT_LT(find_line(r, " ENCLOSURE AIR TEMPERATURE", first + 1), r.size());  // 0.05 h
}

TEST(VoidInput, KeywordsAndAVoidCountOfZero) {
  const struct {
    const char* keyword;
    bool voids;
  } cases[] = {{"VOID", true}, {"void", false}, {"", false}, {"NO VOIDS", false}};
  for (const auto& c : cases) {
    Host h;
    h.input(unit_mesh(2, 2, {}, "0\n", std::string(c.keyword) + "\n0\n").text());
    h.call(0.0f);
    ASSERT_EQ(h.err, "") << c.keyword;
    const auto r = h.report();
    EXPECT_EQ(state().voids.LVOID, c.voids) << c.keyword;
    EXPECT_EQ(find_line(r, " THIS STRUCTURE HAS NO VOIDS") < r.size(), !c.voids) << c.keyword;
    // With the keyword but no void: the heading of the air temperatures alone.
    const std::size_t air = find_line(r, " ENCLOSURE AIR TEMPERATURE");
    EXPECT_EQ(air < r.size(), c.voids) << c.keyword;
    if (air < r.size()) {
      EXPECT_NE(r[air + 1].rfind(" VOID NUMBER", 0), 0u) << c.keyword;
    }
  }
}

}  // namespace
}  // namespace flamma
