// The plastic-resistance core: the reduced strength of a cell (MATRES), the
// axial sweep and the two moment passes with their neutral axes.
//
// Sums, products and quotients are formed in double from 32-bit operands;
// every named value (cell temperature, area, mid-height, strengths, the
// running sums) is rounded to 32 bits where it is stored.
#include "section/plastic_resistance.h"

#include <cmath>

namespace resistance {

using textrec::Format;

namespace {

const Format kResistanceGroup(
    "(/,/,'RESISTANCE CAPACITY OF THE SECTION:',/,/,'   Positive plastic moment =     ',G12.6,' (kN*m)',/,"
    "'   Negative plastic moment =     ',G12.6,' (kN*m)',/,'   Normal tension force =        ',G12.6,' (kN)',/,"
    "'   Normal compression force =    ',G12.6,' (kN)')");
const Format kAxisGroup(
    "(/,/,'ORDINATE OF NEUTRAL AXIS : ',/,/,'Positive plastic moment : ',F8.5,' (m)',/,"
    "'Negative plastic moment : ',F8.5,' (m)')");

// The grid of one evaluation.
struct Grid {
  const Setting& at;
  int nxc, nyc;
  const std::int16_t* seg_index;
  const float* tfield;

  int material(int i, int j) const { return seg_index[(j - 1) * nxc + (i - 1)]; }
  float temperature(int i, int j) const { return tfield[(j - 1) * kLines + (i - 1)]; }
  float x(int i) const { return at.XLINES[i - 1]; }
  float y(int j) const { return at.YLINES[j - 1]; }
};

// A cell with a material: its area, mid-height and reduced strengths.
struct Cell {
  float A, ybar, fc, ft;
};

Cell cell_of(const Grid& g, int i, int j, CoreInt m) {
  const float tc = static_cast<float>(
      (static_cast<double>(g.temperature(i, j)) + g.temperature(i + 1, j) + g.temperature(i, j + 1) +
       g.temperature(i + 1, j + 1)) /
      4.0);
  Cell c;
  const CoreInt compression = 1, tension = 2;
  MATRES(g.at.curves, tc, c.fc, m, compression);
  MATRES(g.at.curves, tc, c.ft, m, tension);
  c.A = static_cast<float>((static_cast<double>(g.x(i + 1)) - g.x(i)) * (static_cast<double>(g.y(j + 1)) - g.y(j)));
  c.ybar = static_cast<float>((static_cast<double>(g.y(j)) + g.y(j + 1)) / 2.0);
  return c;
}

float add(float sum, double term) { return static_cast<float>(sum + term); }

struct Axis {
  float moment;
  float ordinate;
};

// One moment pass: rows are taken whole from the bottom until their tension
// plus compression resistance S reaches the target; the share r of the stop
// row above the axis is then taken off its top. The moment is base - Sy.
Axis moment_pass(const Grid& g, float target, float base) {
  float S = 0.0f, Sy = 0.0f, P = 0.0f;
  int k = 1;
  for (;; ++k) {
    P = 0.0f;
    for (int i = 1; i <= g.nxc; ++i) {
      const CoreInt m = static_cast<CoreInt>(g.material(i, k));
      if (m == 0) continue;
      const Cell c = cell_of(g, i, k, m);
      const float d = static_cast<float>(static_cast<double>(c.A) * c.ft + static_cast<double>(c.A) * c.fc);
      S = add(S, d);
      Sy = add(Sy, static_cast<double>(c.ybar) * d);
      P = add(P, d);
    }
    // The top row ends the search even when S stays short of the target
    // (negative strengths, or a target that is not a number).
    if (!(target > S) || k == g.nyc) break;
  }
  // A stop row without resistance (target 0, nothing in row 1): the axis at
  // its top; S and Sy are unchanged whatever r is.
  const float r = P == 0.0f ? 0.0f : static_cast<float>(std::fabs(static_cast<double>(target) - S) / P);
  const double top = g.y(k + 1), bottom = g.y(k);
  Sy = static_cast<float>(Sy - static_cast<double>(P) * r * ((2.0 - r) * top + r * bottom) / 2.0);
  if (g.at.trace) g.at.trace->stop_row();
  return {static_cast<float>(static_cast<double>(base) - Sy), static_cast<float>(top - (top - bottom) * r)};
}

}  // namespace

void MATRES(const CurveTables& set, const float& T, float& F, const CoreInt& m, const CoreInt& k) {
  const int curve = k == 1 ? 1 : 2;
  const int n = set.NCURVE[curve_index(m, curve)];
  const float* temps = curve == 1 ? set.TCOMP : set.TTENS;
  const float* factors = curve == 1 ? set.KCOMP : set.KTENS;
  const double reference = set.RROOM[curve_index(m, curve)];
  auto t = [&](int p) { return temps[curve_index(m, p)]; };
  auto r = [&](int p) { return static_cast<double>(factors[curve_index(m, p)]); };

  if (n <= 0) {
    F = 0.0f;
  } else if (T < t(1)) {
    F = static_cast<float>(reference);
  } else if (T > t(n)) {
    F = 0.0f;
  } else if (n == 1) {
    F = static_cast<float>(reference * r(1));
  } else {
    F = 0.0f;  // stays so only for a temperature that is not a number
    for (int p = 1; p < n; ++p) {
      if (!(t(p) <= T && T <= t(p + 1))) continue;
      const double width = static_cast<double>(t(p + 1)) - t(p);
      const double factor = width == 0.0 ? r(p) : r(p) + (static_cast<double>(T) - t(p)) * (r(p + 1) - r(p)) / width;
      F = static_cast<float>(reference * factor);
      break;
    }
  }
}

void PLASTIC_RESISTANCE(const Setting& at, const CoreInt& NXC, const CoreInt& NYC, const std::int16_t* SEG_INDEX,
                        const float* TFIELD, float& RMPS, float& RMPSP, float& AXTF, float& AXCF,
                        const CoreInt& MODE) {
  const Grid g{at, NXC, NYC, SEG_INDEX, TFIELD};

  AXTF = 0.0f;
  AXCF = 0.0f;
  float Nt = 0.0f, Nc = 0.0f, Mt = 0.0f, Mc = 0.0f;
  for (int j = 1; j <= g.nyc; ++j) {
    for (int i = 1; i <= g.nxc; ++i) {
      const CoreInt m = static_cast<CoreInt>(g.material(i, j));
      if (m == 0) continue;
      const Cell c = cell_of(g, i, j, m);
      if (at.trace) at.trace->cell(c.ft, c.fc, m);
      Nt = add(Nt, static_cast<double>(c.A) * c.ft);
      Nc = add(Nc, static_cast<double>(c.A) * c.fc);
      Mt = add(Mt, static_cast<double>(c.ybar) * c.A * c.ft);
      Mc = add(Mc, static_cast<double>(c.ybar) * c.A * c.fc);
    }
  }
  AXTF = Nt;
  AXCF = Nc;
  if (at.trace) at.trace->axial(AXTF, AXCF);
  if (MODE == 1) return;

  // Pass 1: tension below the axis equals compression above it; pass 2 the
  // other way round.
  const Axis positive = moment_pass(g, Nc, Mc);
  const Axis negative = moment_pass(g, Nt, Mt);
  RMPSP = positive.moment;
  RMPS = negative.moment;

  if (at.trace) at.trace->before_results();
  at.files->write(at.role, kResistanceGroup, RMPSP, RMPS, AXTF, AXCF);
  at.files->write(at.role, kAxisGroup, positive.ordinate, negative.ordinate);
}

}  // namespace resistance
