// NODE_UPDATE: the temperature of an interface node, whose enthalpy is the
// sum over its rectangles of each material's curve, found by a secant
// iteration on the residual capacity(T) * T - H.
#include <cmath>
#include <cstdio>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

namespace {

constexpr float kTolerance = 0.005f;  // on |residual / enthalpy|

struct Interface {
  FlammaState& s;
  std::int32_t n;
  std::int32_t entry;  // coupled-node entry of n, when > 0
  IntMatrix NODEL;
  IntArray NADJ, EREG;
  RealArray EVOL;

  // Secant capacity of the node at t: over its rectangles and those of the
  // nodes coupled to it, all at t.
  float capacity(float t) const {
    float sum = 0.0f;
    NODE_ENTHALPY(s.materials, NADJ[n], NODEL.column(n), EREG, EVOL, t, sum);
    if (entry > 0) {
      const std::int32_t* cpl = s.coupled.CPL[entry];
      for (int j = 1; j <= kCoupledPerEntry && cpl[j] != 0; ++j)
        NODE_ENTHALPY(s.materials, NADJ[cpl[j]], NODEL.column(cpl[j]), EREG, EVOL, t, sum);
    }
    return sum;
  }
};

float residual(float c, float t, float h) {
  return static_cast<float>(static_cast<double>(c) * static_cast<double>(t) - static_cast<double>(h));
}

// A node without enthalpy has met it only with no residual at all.
bool converged(float r, float h) {
  if (h == 0.0f) return r == 0.0f;
  return std::fabs(static_cast<double>(r) / static_cast<double>(h)) < static_cast<double>(kTolerance);
}

[[noreturn]] void not_found(FlammaState& s, std::int32_t n, float r, float h, int iterations) {
  char text[240];
  std::snprintf(text, sizeof text,
                "TIME RUN: the temperature of interface node %d is not found at TIME = %.7g h: relative residual "
                "%.3g after %d secant steps",
                n, static_cast<double>(s.timerun.TIME),
                h == 0.0f ? static_cast<double>(std::fabs(r)) : std::fabs(static_cast<double>(r) / h), iterations);
  textrec::refuse(s.files, text);
}

}  // namespace

void NODE_UPDATE(FlammaState& s, std::int32_t n, float& T, RealArray CNODE, RealArray HNODE, RealArray QEXT,
                 RealArray QCOND, float DTIME, IntMatrix NODEL, IntArray NADJ, IntArray EREG, RealArray EVOL,
                 std::int32_t ICOUP) {
  const Interface node{s, n, ICOUP, NODEL, NADJ, EREG, EVOL};
  const float h = static_cast<float>(static_cast<double>(HNODE[n]) + (static_cast<double>(QEXT[n]) - QCOND[n]) *
                                                                         static_cast<double>(DTIME));
  HNODE[n] = h;
  const float c0 = CNODE[n];
  float ta = T;
  // The temperature at which the node would hold h with its capacity
  // unchanged; without capacity, the old temperature.
  float tb = c0 != 0.0f ? static_cast<float>(static_cast<double>(h) / static_cast<double>(c0)) : ta;
  T = tb;
  float ra = residual(c0, ta, h);
  if (converged(ra, h)) return;
  const float cb = node.capacity(tb);
  float rb = residual(cb, tb, h);
  if (converged(rb, h)) {
    CNODE[n] = cb;
    return;
  }
  for (int step = 1; step <= kMaxNodeIterations; ++step) {
    if (rb == ra) not_found(s, n, rb, h, step - 1);  // no slope to follow
    const float tc = static_cast<float>(
        static_cast<double>(ta) - static_cast<double>(ra) * (static_cast<double>(tb) - ta) /
                                      (static_cast<double>(rb) - static_cast<double>(ra)));
    if (!std::isfinite(tc)) not_found(s, n, rb, h, step);
    const float cc = node.capacity(tc);
    const float rc = residual(cc, tc, h);
    if (converged(rc, h)) {
      T = tc;
      CNODE[n] = cc;
      return;
    }
    if (std::fabs(ra) > std::fabs(rb)) {
      ta = tb;
      ra = rb;
    }
    tb = tc;
    rb = rc;
  }
  not_found(s, n, rb, h, kMaxNodeIterations);
}

}  // namespace flamma
