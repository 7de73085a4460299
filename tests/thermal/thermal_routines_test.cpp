// The routines of the input sections that the time run calls in every
// increment, on small hand-built tables: interpolation, material quantities,
// fire curves, boundary flux, coupled nodes and heat groups.
#include <cmath>
#include <cstring>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"
#include "thermal_fixtures.h"

namespace flamma {
namespace {

using flamma_test::Host;
using flamma_test::read_records;
using flamma_test::small_section;

float f32(double v) { return static_cast<float>(v); }

// Region r's table from pairs; the points after them are cleared.
void set_table(RegionTable& t, RegionTable& v, int r, std::initializer_list<std::pair<float, float>> pairs) {
  std::fill(std::begin(t[r - 1]), std::end(t[r - 1]), 0.0f);
  std::fill(std::begin(v[r - 1]), std::end(v[r - 1]), 0.0f);
  int k = 0;
  for (auto [x, y] : pairs) {
    t[r - 1][k] = x;
    v[r - 1][k++] = y;
  }
}

TEST(TableInterpolate, SegmentsExtrapolationAndNoResult) {
  // Column 2 of tables with 4 points per column.
  const float x[8] = {0, 0, 0, 0, 100, 200, 400, 0};
  const float y[8] = {0, 0, 0, 0, 10, 30, 50, 0};
  const struct {
    float xv;
    float want;
  } cases[] = {
      {150.0f, 20.0f},   // inside the first segment
      {200.0f, 30.0f},   // a point with a greater one after it: its ordinate
      {0.0f, -10.0f},    // below the first point: the first segment extended
      {300.0f, 40.0f},
      {400.0f, -1.0f},   // at the last data point: no result
      {1000.0f, -1.0f},  // above it
  };
  for (const auto& c : cases) {
    float v = -1.0f;
    TABLE_INTERPOLATE(x, y, 4, 2, c.xv, v);
    EXPECT_EQ(v, c.want) << c.xv;
  }
}

TEST(TableInterpolate, SearchesEveryPointOfTheColumn) {
  // Points past the data that an earlier run left continue the table.
  const float x[4] = {0, 100, 0, 300};
  const float y[4] = {0, 10, 0, 90};
  float v = -1.0f;
  TABLE_INTERPOLATE(x, y, 4, 1, 150.0f, v);
  EXPECT_EQ(v, 45.0f);  // the segment from point 3 (0, 0) to point 4 (300, 90)
}

TEST(TableInterpolate, FirstSegmentWithoutWidthGivesFirstOrdinate) {
  const float x[3] = {100, 100, 200};
  const float y[3] = {5, 7, 9};
  float v = -1.0f;
  TABLE_INTERPOLATE(x, y, 3, 1, 50.0f, v);
  EXPECT_EQ(v, 5.0f);
}

// A hand-built state: region 1 steel-like, region 2 with twice its
// enthalpy; three nodes: homogeneous, interface over two rectangles,
// fictitious.
class Materials : public testing::Test {
 protected:
  void SetUp() override {
    MaterialTable& mt = s.materials;
    set_table(mt.TENTH, mt.ENTH, 1, {{0, 0}, {100, 100000}, {1000, 1200000}});
    set_table(mt.TENTH, mt.ENTH, 2, {{0, 0}, {100, 200000}, {1000, 2400000}});
    set_table(mt.TCOND, mt.COND, 1, {{0, 50}, {1000, 30}});
    set_table(mt.THEAT, mt.QHEAT, 1, {{0, 10}, {1000, 110}});
    s.ws.layout(3, 2, 4);
    Workspace& w = s.ws;
    w.EREG()[1] = 1;
    w.EREG()[2] = 2;
    w.EVOL()[1] = 0.25f;
    w.EVOL()[2] = 0.5f;
    const int nodreg[] = {1, 0, -1};
    for (int n = 1; n <= 3; ++n) {
      w.NODREG()[n] = nodreg[n - 1];
      w.VNODE()[n] = 2.0f;
      w.CNODE()[n] = -3.0f;
    }
    w.NADJ()[2] = 2;
    w.NODEL()(1, 2) = 1;
    w.NODEL()(2, 2) = 2;
  }
  void capacities() {
    Workspace& w = s.ws;
    NODE_CAPACITIES(s, 3, w.EREG(), w.TNODE(), w.EVOL(), w.NODEL(), w.NADJ(), w.CNODE(), w.VNODE(), w.NODREG());
  }
  FlammaState& s = state();
};

TEST_F(Materials, CapacitiesOfHomogeneousInterfaceAndFictitiousNodes) {
  Workspace& w = s.ws;
  for (int n = 1; n <= 3; ++n) w.TNODE()[n] = 550.0f;
  capacities();
  // Secant 650000/550 per unit volume.
  EXPECT_FLOAT_EQ(w.CNODE()[1], 650000.0f / 550.0f * 2.0f);
  EXPECT_FLOAT_EQ(w.CNODE()[2], 650000.0f / 550.0f * (0.25f + 2.0f * 0.5f));
  EXPECT_EQ(w.CNODE()[3], -3.0f);
}

TEST_F(Materials, NodeAtZeroIsTakenAtOneTenMillionth) {
  Workspace& w = s.ws;
  for (int n = 1; n <= 3; ++n) w.TNODE()[n] = 0.0f;
  capacities();
  EXPECT_FLOAT_EQ(w.CNODE()[1], 1000.0f * 2.0f);
  EXPECT_FLOAT_EQ(w.CNODE()[2], 1000.0f * 0.25f + 2000.0f * 0.5f);
  float sum = 0.0f;
  NODE_ENTHALPY(s.materials, 1, w.NODEL().column(2), w.EREG(), w.EVOL(), 0.0f, sum);
  EXPECT_FLOAT_EQ(sum, 250.0f);
}

TEST_F(Materials, TemperatureFromEnthalpy) {
  float t = 20.0f, h = 20000.0f;
  // (QIN - QOUT) * DT / V = (300 - 100) * 0.5 * 1024.
  EXPECT_TRUE(TEMP_FROM_ENTHALPY(s.materials, t, 1.0f / 1024.0f, h, 300.0f, 100.0f, 1, 0.5f));
  EXPECT_EQ(h, 122400.0f);
  EXPECT_FLOAT_EQ(t, 100.0f + 900.0f * 22400.0f / 1100000.0f);
  // Beyond the last enthalpy the temperature stays (and the call says so);
  // without volume nothing moves.
  h = 1300000.0f;
  EXPECT_FALSE(TEMP_FROM_ENTHALPY(s.materials, t, 1.0f, h, 0.0f, 0.0f, 1, 1.0f));
  EXPECT_FLOAT_EQ(t, 100.0f + 900.0f * 22400.0f / 1100000.0f);
  const float before = t;
  EXPECT_TRUE(TEMP_FROM_ENTHALPY(s.materials, t, 0.0f, h, 5.0f, 0.0f, 1, 1.0f));
  EXPECT_EQ(h, 1300000.0f);
  EXPECT_EQ(t, before);
}

TEST_F(Materials, ConductivityFromCurrentOrHighestTemperatures) {
  float k = -1.0f;
  ELEMENT_CONDUCTIVITY(s.materials, 100, 200, 300, 400, 900, 900, 900, 900, 1, k);
  EXPECT_FLOAT_EQ(k, 50.0f - 20.0f * 0.25f);
  s.materials.KCONST[1] = true;
  ELEMENT_CONDUCTIVITY(s.materials, 100, 200, 300, 400, 900, 900, 900, 900, 1, k);
  EXPECT_FLOAT_EQ(k, 50.0f - 20.0f * 0.9f);
  // At the last point of the table: the conductivity obtained last stays.
  ELEMENT_CONDUCTIVITY(s.materials, 0, 0, 0, 0, 1000, 1000, 1000, 1000, 1, k);
  EXPECT_FLOAT_EQ(k, 50.0f - 20.0f * 0.9f);
}

TEST_F(Materials, InternalHeatAtEachCornersTemperature) {
  s.materials.LHEAT[1] = true;
  s.ws.layout(4, 1, 4);
  Workspace& w = s.ws;
  w.EREG()[1] = 1;
  w.EVOL()[1] = 0.5f;
  for (int m = 1; m <= 4; ++m) {
    w.ENOD()(m, 1) = m;
    w.TNODE()[m] = 100.0f * static_cast<float>(m);
    w.QEXT()[m] = 1.0f;
  }
  INTERNAL_HEAT(s, 1, w.EREG(), w.ENOD(), w.EVOL(), w.TNODE(), w.QEXT());
  for (int m = 1; m <= 4; ++m) EXPECT_FLOAT_EQ(w.QEXT()[m], 1.0f + 0.5f * (10.0f + 10.0f * static_cast<float>(m)));
}

TEST(Fire, IsoCurveHeatingAndCooling) {
  FlammaState& s = state();
  s.initial.TINIT = 20.00001f;
  s.fire.TFPEAK = 0.0f;
  float t = 0.0f;
  ISO834_FIRE(s, 4.0f, 0.0f, t);
  EXPECT_EQ(t, 20.00001f);
  ISO834_FIRE(s, 4.0f, 0.5f, t);
  EXPECT_NEAR(t, 841.8, 0.05);
  ISO834_FIRE(s, 4.0f, 1.0f, t);
  EXPECT_NEAR(t, 945.3, 0.05);
  const float peak = t;
  // The peak is never lowered; cooling starts from it at the duration's rate.
  ISO834_FIRE(s, 4.0f, 0.5f, t);
  EXPECT_EQ(s.fire.TFPEAK, peak);
  const struct {
    float duration;
    double rate;
  } cooling[] = {{0.4f, -625.0}, {0.5f, -625.0}, {1.0f, -500.0}, {2.0f, -250.0}, {3.0f, -250.0}};
  for (const auto& c : cooling) {
    ISO834_FIRE(s, c.duration, c.duration + 0.5f, t);
    EXPECT_FLOAT_EQ(t, f32(peak + c.rate * 0.5)) << c.duration;
  }
}

TEST(Fire, NaturalCurve) {
  FlammaState& s = state();
  s.initial.TINIT = 20.00001f;
  s.fire.TFPEAKN = 0.0f;
  float t = -1.0f;
  NATURAL_FIRE(s, 2.0f, 1.0f, 2.0f, 0.0f, t);
  EXPECT_FLOAT_EQ(t, 20.00001f);
  NATURAL_FIRE(s, 2.0f, 1.0f, 2.0f, 0.5f, t);
  const double ts = 1.0;
  const double want = 1325.0 + 20.00001 - 430.0 * std::exp(-0.2 * ts) - 270.0 * std::exp(-1.7 * ts) -
                      625.0 * std::exp(-19.0 * ts);
  EXPECT_NEAR(t, want, 1e-3);
  const float peak = s.fire.TFPEAKN;
  NATURAL_FIRE(s, 50.0f, 1.0f, 50.0f, 0.02f, t);  // hydrocarbon: TS = 1 again, scaled
  EXPECT_NEAR(t, want * 0.8301887, 1e-3);
  // Cooling from the peak, at -250 per unit of scaled time beyond FTCD = 2.
  NATURAL_FIRE(s, 2.0f, 1.0f, 2.0f, 1.5f, t);
  EXPECT_FLOAT_EQ(t, f32(peak - 250.0 * (3.0 - 2.0)));
}

TEST(Fire, DescriptionAndSelectionByType) {
  Host h;
  h.input(small_section().text());
  h.call();  // leaves the INITIAL DATA in the state
  FlammaState& s = state();
  s.files.open(textrec::Role::Report, h.dir + "fire.res");
  std::int32_t end = -1;
  set_fire_type(s.fire, "ISO834");
  FIRE_INPUT(s, end);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(s.fire.FDUR, 4.0f);
  set_fire_type(s.fire, "NO FIRE");
  FIRE_INPUT(s, end);
  FIRE_TEMPERATURE(s, 1.0f);
  EXPECT_EQ(s.fire.TFIRE, 0.0f);  // not the ambient temperature
  set_fire_type(s.fire, "");
  FIRE_INPUT(s, end);
  EXPECT_EQ(end, 1);
  s.files.close(textrec::Role::Report);
  EXPECT_EQ(read_records(h.dir + "fire.res"),
            (std::vector<std::string>{"", "", "", " FIRE BOUNDARY TEMPERATURE", " " + std::string(25, '*'), "", "", "",
                                      " ISO STANDARD FIRE CURVE ASSUMED", " FIRE DURATION:4.00"}));

  // A user table keeps the last temperature at and after its last time.
  set_fire_type(s.fire, "TABLE");
  const float times[] = {0.0f, 1.0f}, temps[] = {100.0f, 300.0f};
  std::fill(std::begin(s.fire.FTIME), std::end(s.fire.FTIME), 0.0f);
  std::copy(times, times + 2, s.fire.FTIME);
  std::copy(temps, temps + 2, s.fire.FTEMP);
  FIRE_TEMPERATURE(s, 0.25f);
  EXPECT_EQ(s.fire.TFIRE, 150.0f);
  FIRE_TEMPERATURE(s, 2.0f);
  EXPECT_EQ(s.fire.TFIRE, 150.0f);
}

TEST(FlowBoundary, FactorsOfTwoAndThreeNodeGroups) {
  const float radk = f32(0.7 * static_cast<double>(5.67E-8f)), conv = 25.0f;
  const float seg[] = {0.0f, 0.3f, 0.5f};  // 1-based segment areas
  float fr[6], fc[6];
  FLOW_SEGMENT_FACTORS(fr, fc, radk, conv, seg, 2);
  // (k, column): coupling with k-1 in column 1, own factor in column 2.
  const double l1 = 0.3f, l2 = 0.5f;
  const float own = f32(l1 * static_cast<double>(0.33333334f)), couple = f32(l1 * static_cast<double>(0.16666667f));
  EXPECT_EQ(fr[0], 0.0f);
  EXPECT_EQ(fr[1], f32(static_cast<double>(couple) * radk));
  EXPECT_EQ(fr[2], f32(static_cast<double>(own) * radk));
  EXPECT_EQ(fr[3], f32(static_cast<double>(own) * radk));
  EXPECT_EQ(fc[1], f32(static_cast<double>(couple) * conv));
  EXPECT_EQ(fc[3], f32(static_cast<double>(own) * conv));

  FLOW_SEGMENT_FACTORS(fr, fc, radk, conv, seg, 3);
  const float middle = f32((l1 + l2) * static_cast<double>(0.3333333f));  // one unit below the ends' third
  EXPECT_EQ(fc[4], f32(static_cast<double>(middle) * conv));
  EXPECT_EQ(fc[2], f32(static_cast<double>(f32(l2 * static_cast<double>(0.16666667f))) * conv));
  EXPECT_EQ(fc[5], f32(static_cast<double>(f32(l2 * static_cast<double>(0.33333334f))) * conv));
}

// One flow item of two nodes, segment area 1, the gas at tg.
class Flux : public testing::Test {
 protected:
  void SetUp() override {
    s.initial.TABS = 273.15f;
    s.initial.TAMB = 20.0f;
    s.initial.TAMB4 = fourth_power_of_sum(273.15f, 20.0f);
    NodeGroups& g = s.groups;
    g.NFB = 1;
    g.FBGRP[1] = 1;
    g.GNODE[1][0] = 2;
    g.GNODE[1][1] = 1;
    g.GNODE[1][2] = 2;
    g.CONVP[1] = 1.0000001192092896f;
    g.GFIRE[1] = true;
    const float seg[] = {0.0f, 1.0f};
    FLOW_SEGMENT_FACTORS(g.FBRAD, g.FBCONV, 5.67E-8f, 10.0f, seg, 2);
    s.ws.layout(3, 1, 4);
    for (int n = 1; n <= 3; ++n) {
      s.ws.DQDT()[n] = 1.0f;
      s.ws.QEXT()[n] = 99.0f;
    }
  }
  void step(float tfire) {
    Workspace& w = s.ws;
    FLOW_STEP(s, w.TNODE(), w.QEXT(), w.DQDT(), 3, tfire);
  }
  FlammaState& s = state();
};

TEST_F(Flux, HotterGasHeatsTheNodes) {
  Workspace& w = s.ws;
  w.TNODE()[1] = 20.0f;
  w.TNODE()[2] = 20.0f;
  step(520.0f);
  // Uniform node temperatures: the item's whole area (1) at each node's half.
  const double rad = 5.67E-8 * (std::pow(793.15, 4) - std::pow(293.15, 4));
  const double conv = 10.0 * std::pow(500.0, 1.0000001192092896);
  for (int n = 1; n <= 2; ++n) EXPECT_NEAR(w.QEXT()[n], 0.5 * (rad + conv), 1e-4 * (rad + conv)) << n;
  EXPECT_EQ(w.QEXT()[3], 0.0f);  // cleared
  EXPECT_GT(w.DQDT()[1], 1.0f);
  step(-200.0f);  // colder gas
  EXPECT_LT(w.QEXT()[1], 0.0f);
}

TEST_F(Flux, NodeAtTheGasTemperatureUsesOneTenMillionth) {
  Workspace& w = s.ws;
  w.TNODE()[1] = 300.0f;
  w.TNODE()[2] = 300.0f;
  step(300.0f);
  const NodeGroups& g = s.groups;
  const double p = 1.0000001192092896;
  EXPECT_EQ(g.CDIFF[1], f32(std::pow(static_cast<double>(1.0E-7f), p)));
  EXPECT_EQ(g.CDER[1], f32(p * std::pow(static_cast<double>(1.0E-7f), p - 1.0)));
  s.groups.NFB = 0;
  step(500.0f);
  EXPECT_EQ(w.QEXT()[1], 0.0f);
}

TEST(CoupledNodes, SumSpreadAddAndMergedDiagonal) {
  FlammaState& s = state();
  CoupledNodes& cn = s.coupled;
  cn.NCPL = 1;
  const std::int32_t entry[] = {5, 6, 7, 0};
  std::copy(entry, entry + 4, cn.CPL[1]);
  s.ws.layout(8, 1, 4);
  Workspace& w = s.ws;
  for (int n = 1; n <= 8; ++n) w.VNODE()[n] = static_cast<float>(n);
  COUPLE_SUM(s, w.VNODE());
  EXPECT_EQ(w.VNODE()[5], 18.0f);
  COUPLE_SPREAD(s, w.VNODE());
  EXPECT_EQ(w.VNODE()[6], 18.0f);
  EXPECT_EQ(w.VNODE()[7], 18.0f);
  EXPECT_EQ(w.VNODE()[8], 8.0f);
  for (int n = 1; n <= 8; ++n) w.CNODE()[n] = 1.0f;
  COUPLE_ADD(s, 5, 1, w.CNODE());
  EXPECT_EQ(w.CNODE()[5], 3.0f);

  // K of the chain 5-6-7 (NB = 4): diagonals 2, couplings -1.
  RealMatrix band = w.BAND();
  for (int n = 1; n <= 8; ++n)
    for (int j = 1; j <= 4; ++j) band(n, j) = 0.0f;
  for (int n = 5; n <= 7; ++n) band(n, 4) = 2.0f;
  band(6, 3) = -1.0f;
  band(7, 3) = -1.0f;
  w.DQDT()[5] = 2.5f;  // diagonal plus a boundary term of 0.5
  COUPLE_MATRIX(s, band, w.DQDT(), 4);
  EXPECT_EQ(w.DQDT()[5], 0.5f + 6.0f - 4.0f);
}

TEST(HeatGroups, RateTimesFactorOnTheGroupsNodes) {
  FlammaState& s = state();
  HeatGroups& hg = s.heat;
  hg.NHG = 1;
  hg.group[0] = 2;
  hg.nfactors[0] = 2;
  hg.factor[0][0] = 1.0f;
  hg.factor[0][1] = 0.5f;
  hg.time[0][1] = 1.0f;
  hg.rate[0][0] = 100.0f;
  hg.rate[0][1] = 300.0f;
  s.groups.GNODE[2][0] = 2;
  s.groups.GNODE[2][1] = 3;
  s.groups.GNODE[2][2] = 1;
  s.ws.layout(3, 1, 4);
  for (int n = 1; n <= 3; ++n) s.ws.QEXT()[n] = 0.0f;
  APPLY_HEAT_GROUPS(s, 0.5f, s.ws.QEXT());
  EXPECT_EQ(s.ws.QEXT()[3], 200.0f);
  EXPECT_EQ(s.ws.QEXT()[1], 100.0f);
  EXPECT_EQ(s.ws.QEXT()[2], 0.0f);
}

}  // namespace
}  // namespace flamma

namespace flamma {
namespace {

TEST(InitialValues, ReadFromTheConsoleOnlyWithTheMarker) {
  flamma_test::Host h;
  FlammaState& s = state();
  s.ws.layout(4, 1, 4);
  for (int n = 1; n <= 4; ++n) s.ws.TNODE()[n] = -7.0f;
  s.files.open(textrec::Role::Report, h.dir + "values.res");
  s.initial.TINIT = 20.00001f;
  INITIAL_VALUES_INPUT(s, 2, 2, s.ws.TNODE());  // no marker: nothing read
  EXPECT_EQ(s.ws.TNODE()[1], -7.0f);

  std::ofstream(h.dir + "console") << "100 200\n300 400\n";
  ASSERT_NE(std::freopen((h.dir + "console").c_str(), "r", stdin), nullptr);
  s.initial.TINIT = kPerNodeMarker;
  INITIAL_VALUES_INPUT(s, 2, 2, s.ws.TNODE());
  s.files.close(textrec::Role::Report);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.ws.TNODE()[n], 100.0f * static_cast<float>(n));
  EXPECT_EQ(flamma_test::read_records(h.dir + "values.res"),
            (std::vector<std::string>{"0                  INITIAL NODAL VALUES", "                   " + std::string(20, '*'),
                                      "  100.   200.", "  300.   400."}));
}

}  // namespace
}  // namespace flamma
