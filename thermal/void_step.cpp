// VOID_STEP, once per increment: the net radiation between the walls of
// every void from its node exchange matrix, and the air temperature at which
// the convective flows between the air and its walls balance, with the heat
// of both added to the wall nodes' QEXT.
#include <cmath>
#include <cstddef>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kNoConvergence(
    "(/,/,/,' CONVERGENCE NOT ACHIEVED FOR THE AIR TEMPERATURE',' IN ENCLOSURE NUMBER',I3)");

constexpr int kAirEvaluations = 10;
constexpr float kColdWall = 0.1f;     // a wall below this counts with the air temperature, degC
constexpr float kNoDifference = 1.0E-4f;  // wall-air difference that carries no convection, degC
constexpr float kAirTolerance = 1.0E-4f;  // on |(Tn - Ta) / (Tn + Ta)|
constexpr double kConvectionExponent = 0.33f;  // of the wall-air difference in the conductance

// Tn has met Ta. At Tn + Ta = 0 the relative difference is infinite unless
// both are 0.
bool air_converged(float tn, float ta) {
  const double sum = static_cast<double>(tn) + ta;
  const double diff = static_cast<double>(tn) - ta;
  if (sum == 0.0) return diff == 0.0;
  return std::fabs(diff / sum) < static_cast<double>(kAirTolerance);
}

// The secant step on the residual Tn(Ta) - Ta through the previous point
// (t1, t2) and (ta, tn); false when the two points give no slope.
bool secant(float t1, float t2, float ta, float tn, float& next) {
  const float d1 = static_cast<float>(static_cast<double>(t1) - ta);
  const float d2 = static_cast<float>(static_cast<double>(t2) - tn);
  const float dd = static_cast<float>(static_cast<double>(d2) - d1);
  if (dd == 0.0f) return false;
  next = static_cast<float>((static_cast<double>(d2) * t1 - static_cast<double>(d1) * t2) / dd);
  return true;
}

}  // namespace

void VOID_STEP(FlammaState& s, RealArray TNODE, RealArray QEXT) {
  if (!s.voids.LVOID) return;
  VOID_RADIOSITY(s, TNODE, QEXT);
  VOID_AIR_TEMPERATURE(s, TNODE, QEXT);
}

void VOID_RADIOSITY(FlammaState& s, RealArray TNODE, RealArray QEXT) {
  VoidState& vs = s.voids;
  const float shift = s.initial.TABS;
  for (int v = 1; v <= vs.NVOID; ++v) {
    const VoidSlice slice = void_slice(vs, v);
    const std::int32_t* node = vs.VNODES + slice.nodes;
    for (int k = 0; k < slice.nv; ++k) vs.VWORK1[k] = fourth_power_of_sum(TNODE[node[k]], shift);
    MATRIX_TIMES_VECTOR(vs.VEXCH + slice.exchange, vs.VWORK1, slice.nv, vs.VWORK2);
    for (int k = 0; k < slice.nv; ++k)
      QEXT[node[k]] = static_cast<float>(static_cast<double>(QEXT[node[k]]) + vs.VWORK2[k]);
  }
}

void VOID_AIR_TEMPERATURE(FlammaState& s, RealArray TNODE, RealArray QEXT) {
  VoidState& vs = s.voids;
  float* wall = vs.VWORK2;
  float* h = vs.VWORK1;
  for (int v = 1; v <= vs.NVOID; ++v) {
    const VoidSlice slice = void_slice(vs, v);
    const int nv = slice.nv;
    const std::int32_t* node = vs.VNODES + slice.nodes;
    const float* conductance = vs.HCONV + slice.nodes;
    const float previous = vs.TAIR[v - 1];
    for (int k = 0; k < nv; ++k) {
      const float t = TNODE[node[k]];
      wall[k] = t < kColdWall ? previous : t;
    }
    // Secant iteration on Ta = Tn(Ta), Tn the conductance-weighted wall
    // temperature at Ta. (t1, t2) is the previous point of this iteration
    // only: no point of another void, increment or run is ever used.
    float ta = previous, tn = 0.0f, t1 = 0.0f, t2 = 0.0f;
    bool balanced = true;    // some wall exchanges heat with the air at ta
    bool refine = true;      // the final secant step is due
    bool converged = false;
    int evaluation = 0;
    while (evaluation < kAirEvaluations) {
      ++evaluation;
      double sh = 0.0, st = 0.0;
      for (int k = 0; k < nv; ++k) {
        const double dt = std::fabs(static_cast<double>(wall[k]) - ta);
        h[k] = dt < static_cast<double>(kNoDifference)
                   ? 0.0f
                   : static_cast<float>(static_cast<double>(conductance[k]) * std::pow(dt, kConvectionExponent));
        sh += h[k];
        st += static_cast<double>(h[k]) * wall[k];
      }
      if (sh == 0.0) {
        balanced = false;
        break;
      }
      tn = static_cast<float>(st / sh);
      if (air_converged(tn, ta)) {
        converged = true;
        // A Ta that meets the tolerance at once has no previous point to
        // refine with, and needs none.
        refine = evaluation > 1;
        break;
      }
      float next = 0.0f;
      if (evaluation == 1) {
        next = static_cast<float>(0.5 * (static_cast<double>(tn) + ta));
      } else if (!secant(t1, t2, ta, tn, next)) {
        refine = false;
        break;
      }
      t1 = ta;
      t2 = tn;
      ta = next;
    }
    // The void exchanges nothing with its air in this increment.
    if (!balanced) continue;
    if (!converged && refine) s.files.write(Role::Console, kNoConvergence, v);
    // The last point through the previous one: after ten evaluations this is
    // Tn of the tenth.
    if (refine) secant(t1, t2, ta, tn, ta);
    vs.TAIR[v - 1] = ta;
    for (int k = 0; k < nv; ++k)
      QEXT[node[k]] = static_cast<float>(static_cast<double>(QEXT[node[k]]) +
                                         static_cast<double>(h[k]) * (static_cast<double>(ta) - wall[k]));
  }
}

void MATRIX_TIMES_VECTOR(const float* W, const float* V, std::int32_t N, float* R) {
  // Column by column, each row's sum in increasing k as a row-wise sum forms it.
  double sum[kMaxVoidNodes];
  for (int i = 0; i < N; ++i) sum[i] = 0.0;
  for (int k = 0; k < N; ++k) {
    const float* column = W + static_cast<std::ptrdiff_t>(k) * N;
    const double vk = V[k];
    for (int i = 0; i < N; ++i) sum[i] += static_cast<double>(column[i]) * vk;
  }
  for (int i = 0; i < N; ++i) R[i] = static_cast<float>(sum[i]);
}

}  // namespace flamma
