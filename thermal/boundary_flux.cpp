// The boundary heat flux of every increment: radiation and convection of the
// flow items with their gas, distributed to the nodes by the consistent
// line-element factors; and the prescribed-temperature groups.
#include <cmath>

#include "thermal/flamma_state.h"

namespace flamma {

namespace {

constexpr float kNotZero = 1.0E-7f;  // stands for a temperature difference of exactly 0

}  // namespace

// QEXT is cleared here even when there are no flow groups, so other heat, such as that of
// APPLY_HEAT_GROUPS, has to be added after this call. DQDT is not cleared: the derivatives add to
// what it already holds.
void FLOW_STEP(FlammaState& s, RealArray TNODE, RealArray QEXT, RealArray DQDT, std::int32_t NN, float TFIRE) {
  NodeGroups& ng = s.groups;
  const InitialData& d = s.initial;
  for (int n = 1; n <= NN; ++n) QEXT[n] = 0.0f;
  if (ng.NFB == 0) return;
  const float tf4 = fourth_power_of_sum(TFIRE, d.TABS);
  int p = 0;
  for (int i = 1; i <= ng.NFB; ++i) {
    const std::int32_t g = ng.FBGRP[i];
    const std::int32_t n = ng.GNODE[g][0];
    const bool fire = ng.GFIRE[g];
    const double tg = fire ? TFIRE : d.TAMB;
    const double g4 = fire ? tf4 : d.TAMB4;
    const double power = ng.CONVP[g];
    for (int k = 1; k <= n; ++k) {
      const float t = TNODE[ng.GNODE[g][k]];
      const double theta = static_cast<float>(static_cast<double>(t) + d.TABS);
      const double square = theta * theta;
      // The size of the slope of theta^4, 4 theta^3; at theta = 300 it is 1.08E8.
      ng.RDER[k] = static_cast<float>(4.0 * (square * theta));
      ng.RDIFF[k] = static_cast<float>(g4 - square * square);
      float dt = static_cast<float>(tg - t);
      // For an exponent below 1, the pow of gap with power - 1 would be infinite at a gap of 0.
      if (dt == 0.0f) dt = kNotZero;
      const double gap = std::fabs(static_cast<double>(dt));
      ng.CDER[k] = static_cast<float>(power * std::pow(gap, power - 1.0));
      // The power is taken of the magnitude and the sign put back, so heat flows out of a node
      // hotter than its gas. With dt = -16 and power = 1.25, CDIFF is -32 and CDER is 2.5.
      ng.CDIFF[k] = static_cast<float>(dt > 0.0f ? std::pow(gap, power) : -std::pow(gap, power));
    }
    FLOW_NODE_FLUX(s, ng.FBRAD + p, ng.FBCONV + p, n, DQDT, QEXT, g);
    // A group of n nodes owns 2n factors in both arrays; p must advance in FBGRP order or later
    // groups read the wrong block.
    p += 2 * n;
  }
}

// Relies on RDIFF, RDER, CDIFF and CDER as FLOW_STEP has just filled them for this group; the next
// group overwrites them.
void FLOW_NODE_FLUX(FlammaState& s, const float* FR, const float* FC, std::int32_t n, RealArray DQDT, RealArray QEXT,
                    std::int32_t g) {
  const NodeGroups& ng = s.groups;
  // Own factor of node k, and its coupling with node k-1, in the (n, 2) blocks.
  auto own = [n](const float* b, int k) { return static_cast<double>(b[n + k - 1]); };
  // For n = 3 the couplings of nodes 2 and 3 are b[1] and b[2], and the own factors b[3] to b[5];
  // b[0] is not read.
  auto coupling = [](const float* b, int k) { return static_cast<double>(b[k - 1]); };
  for (int k = 1; k <= n; ++k) {
    double q = own(FR, k) * ng.RDIFF[k] + own(FC, k) * ng.CDIFF[k];
    double dq = own(FR, k) * ng.RDER[k] + own(FC, k) * ng.CDER[k];
    if (k > 1) {
      q = q + coupling(FR, k) * ng.RDIFF[k - 1] + coupling(FC, k) * ng.CDIFF[k - 1];
      dq = dq + coupling(FR, k) * ng.RDER[k - 1] + coupling(FC, k) * ng.CDER[k - 1];
    }
    // The coupling with the next node is stored under that node, hence k + 1.
    if (k < n) {
      q = q + coupling(FR, k + 1) * ng.RDIFF[k + 1] + coupling(FC, k + 1) * ng.CDIFF[k + 1];
      dq = dq + coupling(FR, k + 1) * ng.RDER[k + 1] + coupling(FC, k + 1) * ng.CDER[k + 1];
    }
    const std::int32_t m = ng.GNODE[g][k];
    QEXT[m] = static_cast<float>(static_cast<double>(QEXT[m]) + q);
    DQDT[m] = static_cast<float>(static_cast<double>(DQDT[m]) + 0.5 * dq);
  }
}

// Overwrites the node values, so a node in two groups keeps that of the later one.
void PRESCRIBED_TEMPERATURES(FlammaState& s, RealArray TNODE, float TFIRE) {
  const NodeGroups& ng = s.groups;
  for (int i = 1; i <= ng.NPTG; ++i) {
    const std::int32_t g = ng.PTGRP[i];
    const float t = ng.GFIRE[g] ? TFIRE : s.initial.TAMB;
    for (int k = 1; k <= ng.GNODE[g][0]; ++k) TNODE[ng.GNODE[g][k]] = t;
  }
}

}  // namespace flamma
