// The time run against solutions computed here independently of it: a thin
// steel plate heated on both faces against the lumped heating of steel, and
// a concrete slab heated from below against a fine 1-D finite-difference
// solution with the same tables and boundaries. Then the whole run: the
// resistance of a steel plate at each print time against its strength
// reduced at its mean temperature; and a hollow steel tube whose cavity air
// must lie among its inner wall temperatures, the cavity carrying heat from
// a heated wall to the opposite one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/section/resistance_report.h"
#include "thermal/flamma_state.h"
#include "thermal_fixtures.h"

namespace flamma_test {
namespace {

constexpr double kSigma = 5.67e-8;
constexpr double kAbsolute = 273.15;
constexpr double kAmbient = 20.0;

// Steel and concrete of the sample section: temperature (degC) and
// conductivity (W/mK) or enthalpy (Wh/m3).
const char* const kSteelConductivity = "0 54  200 47.34  400 40.68  600 34.02 800 27.3  1200 27.3  1400 27.3";
const char* const kSteelEnthalpy =
    "0 0.0  100 99994.1  200 211167.9  300 330507.9 400 457905.0  500 596154.8  600 750957.2  650 836325.5 "
    "700 932746.3  720 982976.0  735 1055559.0  750 1133930.7 775 1196271.3  800 1243464.0  850 1324062.2  "
    "900 1397112.6 1000 1538848.7  1200 1822320.9  1400 2105793.1";
const char* const kConcreteConductivity =
    "0 2  100 1.766  200 1.553  300 1.361 400 1.191  500 1.042  600 0.9146  800 0.724 1000 0.619  1200 0.5996  "
    "1400 0.6";
const char* const kConcreteEnthalpy =
    "0 0.0  100 57500.0  115 76854.8  150 117168.2 200 158128.5  300 221809.7  400 287567.3  600 419865.3 "
    "800 549703.5  1000 677081.9  1200 802000.7  1400 925689.6";

struct Table {
  std::vector<double> x, y;
  explicit Table(const char* text) {
    std::istringstream in(text);
    double a, b;
    while (in >> a >> b) {
      x.push_back(a);
      y.push_back(b);
    }
  }
  static double at(const std::vector<double>& x, const std::vector<double>& y, double v) {
    std::size_t k = 1;
    while (k + 1 < x.size() && v > x[k]) ++k;
    return y[k - 1] + (y[k] - y[k - 1]) * (v - x[k - 1]) / (x[k] - x[k - 1]);
  }
  double value(double v) const { return at(x, y, v); }
  double inverse(double v) const { return at(y, x, v); }
};

double iso_fire(double hours) { return kAmbient + 345.0 * std::log10(8.0 * 60.0 * hours + 1.0); }

// Radiation and convection into a surface at t from a gas at g, W/m2.
double surface_flux(double g, double t, double emissivity, double convection) {
  return convection * (g - t) + emissivity * kSigma * (std::pow(g + kAbsolute, 4) - std::pow(t + kAbsolute, 4));
}

std::size_t thist_at(int i, int j, int k) { return (static_cast<std::size_t>(k - 1) * 90 + (j - 1)) * 90 + (i - 1); }

// The lumped heating of an unprotected steel member of section factor
// am_v (1/m): dH/dt = am_v * h_net, H the enthalpy per unit volume.
std::vector<double> lumped_steel(double am_v, const std::vector<double>& at_hours) {
  const Table enthalpy(kSteelEnthalpy);
  const double dt = 1.0e-5;
  double t = kAmbient, h = enthalpy.value(t), time = 0.0;
  std::vector<double> out;
  for (double until : at_hours) {
    while (time < until - 1e-12) {
      h += am_v * surface_flux(iso_fire(time + 0.5 * dt), t, 0.7, 25.0) * dt;
      t = enthalpy.inverse(h);
      time += dt;
    }
    out.push_back(t);
  }
  return out;
}

// A 10 mm steel plate, 40 mm wide, both faces in the fire, meshed in cells
// 20 mm by 5 mm (4 : 1).
Section long_cell_plate() {
  Section s;
  s.geometry = "F 0.02 0.005 0.04 0.01 1 0 0 0\n";
  s.materials = material("STEEL", false, kSteelConductivity, 7, kSteelEnthalpy, 19);
  s.groups = "2\n1 3 0.7 25.0 1.0\n1 4 7\n2 3 0.7 25.0 1.0\n3 6 9\n";
  s.flow = "2\nT 1\nT 2\n";
  return s;
}

TEST(Physics, LongCellSteelPlateFollowsTheLumpedHeating) {
  Host h;
  h.input(long_cell_plate().text());
  h.call(1.0f);
  ASSERT_EQ(h.err, "");
  // Between the ambient and the fire temperature, rising, at every node.
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      for (int k = 2; k <= 21; ++k) {
        const float t = h.thist[thist_at(i, j, k)];
        EXPECT_GE(t, h.thist[thist_at(i, j, k - 1)]) << i << "," << j << " at print " << k;
        EXPECT_GE(t, 20.0f);
        EXPECT_LE(t, iso_fire((k - 1) * 0.05)) << i << "," << j << " at print " << k;
      }
    }
  }
  const std::vector<double> lumped = lumped_steel(2.0 / 0.01, {0.5, 1.0});
  const int slices[] = {11, 21};
  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < 9; ++n) {
      const double t = h.thist[thist_at(n / 3 + 1, n % 3 + 1, slices[c])];
      EXPECT_NEAR(t - kAmbient, lumped[c] - kAmbient, 0.02 * (lumped[c] - kAmbient)) << "print " << slices[c];
    }
  }
  std::printf("steel plate, lumped %.1f / %.1f degC, plate node 1 %.1f / %.1f degC at 30 / 60 min\n", lumped[0],
              lumped[1], h.thist[thist_at(1, 1, 11)], h.thist[thist_at(1, 1, 21)]);
}

// Concrete slab 100 mm thick heated from below (fire side: emissivity 0.7,
// convection 25; top: ambient, 0.7 and 4), on a fine grid of nodes 1 mm
// apart: enthalpy per node, conductivity of each gap at its mean temperature.
std::vector<std::vector<double>> slab_by_differences(const std::vector<double>& at_hours) {
  const Table conductivity(kConcreteConductivity), enthalpy(kConcreteEnthalpy);
  const int m = 100;
  const double dx = 0.1 / m, dt = 2.0e-5;
  std::vector<double> t(m + 1, kAmbient), h(m + 1, enthalpy.value(kAmbient)), q(m + 1);
  double time = 0.0;
  std::vector<std::vector<double>> out;
  for (double until : at_hours) {
    while (time < until - 1e-12) {
      std::fill(q.begin(), q.end(), 0.0);
      for (int i = 0; i < m; ++i) {
        const double flow = conductivity.value(0.5 * (t[i] + t[i + 1])) * (t[i] - t[i + 1]) / dx;
        q[i] -= flow;
        q[i + 1] += flow;
      }
      q[0] += surface_flux(iso_fire(time + dt), t[0], 0.7, 25.0);
      q[m] += surface_flux(kAmbient, t[m], 0.7, 4.0);
      for (int i = 0; i <= m; ++i) {
        const double volume = (i == 0 || i == m) ? 0.5 * dx : dx;
        h[i] += q[i] * dt / volume;
        t[i] = enthalpy.inverse(h[i]);
      }
      time += dt;
    }
    out.push_back(t);
  }
  return out;
}

TEST(Physics, ConcreteSlabFollowsTheFineDifferenceSolution) {
  Section s;
  s.geometry = "F 0.005 0.005 0.005 0.1 1 0 0 0\n";  // one column of 5 mm squares
  s.materials = material("CONCRETE", false, kConcreteConductivity, 11, kConcreteEnthalpy, 12);
  s.groups = "2\n1 2 0.7 25.0 1.0\n1 22\n2 2 0.7 4.0 1.0\n21 42\n";
  s.flow = "2\nT 1\nF 2\n";
  Host h;
  h.input(s.text());
  h.call(1.0f);
  ASSERT_EQ(h.err, "");
  const auto fine = slab_by_differences({0.5, 1.0});
  const int slices[] = {11, 21};
  for (int c = 0; c < 2; ++c) {
    for (int depth_mm : {0, 10, 20, 30, 50}) {
      const double want = fine[c][depth_mm];
      const double got = h.thist[thist_at(1, depth_mm / 5 + 1, slices[c])];
      EXPECT_NEAR(got - kAmbient, want - kAmbient, 0.02 * (want - kAmbient))
          << depth_mm << " mm at print " << slices[c];
      std::printf("slab %2d mm, %2d min: differences %.1f, run %.1f degC\n", depth_mm, 30 * (c + 1), want, got);
    }
  }
}

// The strength reduction factor of structural steel (EN 1994-1-2) at t.
double steel_factor(double t) {
  const double temps[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
  const double factors[13] = {1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0};
  if (t <= temps[0]) return 1.0;
  for (int p = 1; p < 13; ++p)
    if (t <= temps[p]) return factors[p - 1] + (t - temps[p - 1]) * (factors[p] - factors[p - 1]) / (temps[p] - temps[p - 1]);
  return 0.0;
}

TEST(Physics, SteelPlateResistanceFollowsItsMeanTemperature) {
  // The plate of the lumped test as region 2, a web of the section; region
  // 1 only holds the placeholder record of the whole rectangle.
  Section s = long_cell_plate();
  s.geometry = "F 0.02 0.005 0.04 0.01 2 0 0 0\nF 0 0 0.04 0.01\n";
  s.materials = material("AIR", false, "0 0.024 1400 0.1", 2, "0 0 1400 469", 2) +
                material("STEEL_WEB", false, kSteelConductivity, 7, kSteelEnthalpy, 19);
  Host h;
  h.i_sec = 10;
  h.input(s.text());
  h.call(0.5f);
  ASSERT_EQ(h.err, "");
  const auto groups = resistance_groups(h.report());
  ASSERT_EQ(groups.size(), 12u);

  const double f = h.strength[2], b = 0.04, d = 0.01;
  for (int k = 1; k <= 11; ++k) {
    // Mean of the bilinear field over the plate: the mean of its four cells'
    // corner averages.
    double mean = 0.0, lowest = 1e9, highest = -1e9;
    for (int ci = 1; ci <= 2; ++ci)
      for (int cj = 1; cj <= 2; ++cj)
        for (int n = 0; n < 4; ++n) mean += h.thist[thist_at(ci + n / 2, cj + n % 2, k)] / 16.0;
    for (int n = 0; n < 9; ++n) {
      lowest = std::min<double>(lowest, h.thist[thist_at(n / 3 + 1, n % 3 + 1, k)]);
      highest = std::max<double>(highest, h.thist[thist_at(n / 3 + 1, n % 3 + 1, k)]);
    }
    ASSERT_LT(highest - lowest, 5.0) << "print time " << k;  // uniform within a few degrees
    const double axial = f * b * d * steel_factor(mean), moment = axial * d / 4.0;
    SCOPED_TRACE("print time " + std::to_string(k) + ", mean " + std::to_string(mean) + " degC");
    EXPECT_NEAR(groups[k - 1].AXTF, axial, 0.01 * axial);
    EXPECT_NEAR(groups[k - 1].AXCF, axial, 0.01 * axial);
    EXPECT_NEAR(groups[k - 1].RMPSP, moment, 0.01 * moment);
    EXPECT_NEAR(groups[k - 1].RMPS, moment, 0.01 * moment);
  }
  EXPECT_LT(groups[10].AXTF, 0.2 * f * b * d);  // over 700 degC at 30 minutes
}

// The air temperature of void 1 in every print-time block of a report.
std::vector<double> void_air(const std::vector<std::string>& report) {
  std::vector<double> air;
  for (const std::string& r : report) {
    int v = 0;
    double t = 0.0;
    if (std::sscanf(r.c_str(), " VOID NUMBER%d TAIR=%lf", &v, &t) == 2 && v == 1) air.push_back(t);
  }
  return air;
}

std::string hollow_example() {
  std::ifstream in(FLAMMA_HOLLOW_DAT, std::ios::binary);
  std::stringstream dat;
  dat << in.rdbuf();
  return dat.str();
}

// The nodes on the inner faces of the tube of the hollow example: 12 by 12
// lines, the inner faces on lines 2 and 11.
bool inner_face(int i, int j) {
  return (i == 2 || i == 11 || j == 2 || j == 11) && i >= 2 && i <= 11 && j >= 2 && j <= 11;
}

TEST(Physics, SquareTubeHeatedOutsideHasNearlyUniformInnerWallsAndAirAmongThem) {
  // The hollow example: a 200 mm square steel tube with 10 mm walls, all four
  // faces in the fire, its cavity a void.
  Host h;
  h.input(hollow_example());
  h.call(0.5f);
  ASSERT_EQ(h.err, "");
  const std::vector<double> air = void_air(h.report());
  ASSERT_EQ(air.size(), 11u);
  for (int k = 1; k <= 11; ++k) {
    double coolest = 1e9, hottest = -1e9;
    for (int i = 1; i <= 12; ++i)
      for (int j = 1; j <= 12; ++j) {
        if (!inner_face(i, j)) continue;
        const double t = h.thist[thist_at(i, j, k)];
        coolest = std::min(coolest, t);
        hottest = std::max(hottest, t);
      }
    // The air is printed to the nearest degree and found from the walls at
    // the start of the increment that reached the print time.
    EXPECT_GE(air[k - 1], coolest - 1.0) << "print " << k;
    EXPECT_LE(air[k - 1], hottest + 1.0) << "print " << k;
    // The inner corners, heated from two outer faces, run a little ahead.
    EXPECT_LE(hottest - coolest, 15.0) << "print " << k;
    if (k > 1) {
      EXPECT_GT(air[k - 1], air[k - 2] + 10.0) << "print " << k;
    }
    std::printf("tube, %2d min: inner walls %.1f to %.1f, void air %.0f degC\n", 3 * (k - 1), coolest, hottest,
                air[k - 1]);
  }
}

TEST(Physics, SquareTubeHeatedFromBelowCarriesHeatAcrossItsVoid) {
  // Only the bottom face in the fire: with the void the cavity carries heat
  // from the bottom wall to the top wall, which ends hotter, and the bottom
  // wall cooler, than with the cavity left as a closed gap.
  std::string dat = hollow_example();
  dat = dat.substr(0, dat.find("\r\n2\r\n1 45 ") + 2);
  std::string groups = "2\r\n1 12 0.7 25.0 1.0\r\n";
  for (int i = 1; i <= 12; ++i) groups += std::to_string((i - 1) * 12 + 1) + " ";
  groups += "\r\n2 37 0.7 1.5 1.0\r\n";
  for (int i = 2; i <= 11; ++i) groups += std::to_string((i - 1) * 12 + 2) + " ";
  for (int j = 3; j <= 11; ++j) groups += std::to_string(120 + j) + " ";
  for (int i = 10; i >= 2; --i) groups += std::to_string((i - 1) * 12 + 11) + " ";
  for (int j = 10; j >= 2; --j) groups += std::to_string(12 + j) + " ";
  groups += "\r\n1\r\nT 1\r\n";
  const int mid = 6;  // x-line of x = 0.09
  double top[2], bottom[2], air = 0.0;
  for (int with_void = 0; with_void < 2; ++with_void) {
    Host h;
    h.input(dat + groups + (with_void ? "VOIDS" : "NO VOIDS") + "\r\n1\r\nF F 2 0 0 0\r\n");
    h.call(0.5f);
    ASSERT_EQ(h.err, "");
    top[with_void] = h.thist[thist_at(mid, 11, 11)];
    bottom[with_void] = h.thist[thist_at(mid, 2, 11)];
    if (with_void) air = void_air(h.report()).back();
  }
  EXPECT_GT(top[1], top[0] + 20.0);
  EXPECT_LT(bottom[1], bottom[0] - 20.0);
  EXPECT_GT(air, top[1] - 1.0);
  EXPECT_LT(air, bottom[1] + 1.0);
  std::printf("tube heated from below, 30 min: top wall %.1f / %.1f, bottom wall %.1f / %.1f degC without / with "
              "the void, void air %.0f degC\n",
              top[0], top[1], bottom[0], bottom[1], air);
}

}  // namespace
}  // namespace flamma_test
