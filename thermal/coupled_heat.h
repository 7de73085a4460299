// Coupled nodes (groups of nodes tied to a master node) and heat groups
// (heat applied to a node group by a time table). Neither is read from
// "flamma.dat": the input routines write their headings and set the counts
// to 0, so the per-increment routines run over empty lists.
#pragma once

#include <cstdint>

#include "thermal/node_groups.h"
#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxCoupledEntries = 90;
constexpr int kCoupledPerEntry = 7;
constexpr int kMaxHeatGroups = 5;
constexpr int kHeatTablePoints = 50;

// NCPL is set to 0 by COUPLED_INPUT; CPL holds 0, as every call starts.
struct CoupledNodes {
  std::int32_t NCPL = 0;
  // [i][0] master node of entry i, [i][1..7] the nodes coupled to it; the
  // first 0 ends the list.
  std::int32_t CPL[kMaxCoupledEntries + 1][kCoupledPerEntry + 1] = {};
};

// NHG is set to 0 by HEAT_GROUP_INPUT; the tables hold 0, as every call
// starts. rate is APPLY_HEAT_GROUPS' last interpolated rate, kept between
// increments.
struct HeatGroups {
  std::int32_t NHG = 0;
  std::int32_t group[kMaxHeatGroups] = {};     // node group of heat group i
  std::int32_t nfactors[kMaxHeatGroups] = {};  // one factor per node of the group, in its order
  std::int32_t npoints[kMaxHeatGroups] = {};
  float factor[kMaxHeatGroups][kMaxGroupNodes] = {};
  float time[kMaxHeatGroups][kHeatTablePoints] = {};  // h; (point, group) columns
  float rate[kMaxHeatGroups][kHeatTablePoints] = {};
  float last_rate = 0.0f;
};

// ICOUP of every node to -1 (not coupled); writes the COUPLED NODES echo.
void COUPLED_INPUT(FlammaState& s, IntArray ICOUP, std::int32_t NN);
// Writes the GENERATED/PRESCRIBED HEAT echo with no groups.
void HEAT_GROUP_INPUT(FlammaState& s);
// Adds the heat of the heat groups at TIME to QEXT.
void APPLY_HEAT_GROUPS(FlammaState& s, float TIME, RealArray QEXT);
// Adds the values of each entry's coupled nodes to its master's value.
void COUPLE_SUM(FlammaState& s, RealArray V);
// Copies each master's value to the nodes coupled to it.
void COUPLE_SPREAD(FlammaState& s, RealArray V);
// Adds to V(M) the values of the nodes coupled in entry I.
void COUPLE_ADD(FlammaState& s, std::int32_t M, std::int32_t I, RealArray V);
// Gives each master the diagonal conductance of its merged group: the sum of
// the conduction matrix between all members of the entry.
void COUPLE_MATRIX(FlammaState& s, RealMatrix BAND, RealArray DQDT, std::int32_t NB);

}  // namespace flamma
