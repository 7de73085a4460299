// COUPLED_INPUT, HEAT_GROUP_INPUT and the per-increment routines of coupled
// nodes and heat groups.
#include <algorithm>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kCoupledHeading("(/,/,' COUPLED NODES',/,1X,13('*'),/)");
const Format kNoCoupled("(' NO COUPLED NODES')");
const Format kHeatHeading("(1X,A,/,' ',25A)");
const Format kHeatCount("(1X,A,I3)");

// Members of entry i: the master (column 0) and its coupled nodes up to the
// first 0.
int members(const CoupledNodes& cn, int i) {
  // The master counts without a test, so the result runs from 1 to 8, and a full row needs no
  // closing 0. A row 12, 15, 18, 0 gives 3, and the callers' loops from 1 visit 15 and 18.
  int count = 1;
  while (count <= kCoupledPerEntry && cn.CPL[i][count] != 0) ++count;
  return count;
}

}  // namespace

void COUPLED_INPUT(FlammaState& s, IntArray ICOUP, std::int32_t NN) {
  for (int n = 1; n <= NN; ++n) ICOUP[n] = -1;
  s.files.write(Role::Report, kCoupledHeading);
  s.coupled.NCPL = 0;
  s.files.write(Role::Report, kNoCoupled);
}

void HEAT_GROUP_INPUT(FlammaState& s) {
  {
    auto head = s.files.write(Role::Report, kHeatHeading);
    head.put("GENERATED/PRESCRIBED HEAT");
    for (int i = 0; i < 25; ++i) head.put("*");
    head.finish();
  }
  s.heat.NHG = 0;
  s.files.write(Role::Report, kHeatCount, "NUMBER OF GENERATED/PRESCRIBED HEAT GROUPS =", s.heat.NHG);
}

void APPLY_HEAT_GROUPS(FlammaState& s, float TIME, RealArray QEXT) {
  HeatGroups& hg = s.heat;
  for (int i = 1; i <= hg.NHG; ++i) {
    // The table number i is 1-based here, while the group, nfactors and factor arrays are indexed
    // from 0.
    TABLE_INTERPOLATE(&hg.time[0][0], &hg.rate[0][0], kHeatTablePoints, i, TIME, hg.last_rate);
    const std::int32_t* node = s.groups.GNODE[hg.group[i - 1]];
    // The shorter list decides: 3 factors on a group of 5 nodes heat its first 3 nodes.
    const int count = std::min(hg.nfactors[i - 1], node[0]);
    for (int k = 1; k <= count; ++k) {
      const std::int32_t m = node[k];
      QEXT[m] = static_cast<float>(static_cast<double>(QEXT[m]) +
                                   static_cast<double>(hg.factor[i - 1][k - 1]) * hg.last_rate);
    }
  }
}

// The coupled nodes keep their own values, so a second call would add them again: master 2 with
// nodes 3 and 5 becomes 10, then 18.
void COUPLE_SUM(FlammaState& s, RealArray V) {
  const CoupledNodes& cn = s.coupled;
  for (int i = 1; i <= cn.NCPL; ++i) {
    double sum = V[cn.CPL[i][0]];
    for (int j = 1; j < members(cn, i); ++j) sum = sum + V[cn.CPL[i][j]];
    V[cn.CPL[i][0]] = static_cast<float>(sum);
  }
}

// Overwrites the coupled nodes' own values; any sum that needs them has to be taken first.
void COUPLE_SPREAD(FlammaState& s, RealArray V) {
  const CoupledNodes& cn = s.coupled;
  for (int i = 1; i <= cn.NCPL; ++i)
    for (int j = 1; j < members(cn, i); ++j) V[cn.CPL[i][j]] = V[cn.CPL[i][0]];
}

// Unlike COUPLE_SUM, this rounds to 32 bits after each addition, so the last digits can differ
// between the two.
void COUPLE_ADD(FlammaState& s, std::int32_t M, std::int32_t I, RealArray V) {
  const CoupledNodes& cn = s.coupled;
  for (int j = 1; j < members(cn, I); ++j)
    V[M] = static_cast<float>(static_cast<double>(V[M]) + static_cast<double>(V[cn.CPL[I][j]]));
}

void COUPLE_MATRIX(FlammaState& s, RealMatrix BAND, RealArray DQDT, std::int32_t NB) {
  const CoupledNodes& cn = s.coupled;
  for (int i = 1; i <= cn.NCPL; ++i) {
    const int count = members(cn, i);
    const std::int32_t* g = cn.CPL[i];
    float sum = 0.0f;
    for (int a = 0; a < count; ++a) {
      const std::int32_t c = g[a];
      for (int b = 0; b < count; ++b) {
        const std::int32_t d = c - g[b];
        // Both orders of a pair come by, but only the one with the higher node as row passes d >
        // 0; the factor 2 covers the symmetric entry. Pairs NB or more apart lie outside the band
        // and add nothing.
        if (d > 0 && d < NB) sum = static_cast<float>(static_cast<double>(sum) + 2.0 * BAND(c, NB - d));
      }
      sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(BAND(c, NB)));
    }
    const std::int32_t m = g[0];
    // The sum includes the master's own diagonal, so that is taken off to avoid counting it twice
    // where DQDT already contains it. With diagonals 4 and 5 and a coupling of -1, sum is 7 and
    // DQDT grows by 3.
    DQDT[m] = static_cast<float>(static_cast<double>(DQDT[m]) - static_cast<double>(BAND(m, NB)) + sum);
  }
}

}  // namespace flamma
