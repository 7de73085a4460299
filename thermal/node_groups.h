// Node groups (ordered boundary nodes with their radiation and convection
// data and segment areas) and the flow boundaries that expose them to the
// fire or to the ambient air.
#pragma once

#include <cstdint>

#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxGroups = 20;
constexpr int kMaxGroupNodes = 290;
constexpr int kMaxFlowItems = 20;
constexpr int kMaxFlowNodes = 580;  // nodes of all flow items together

// NODE_GROUP_INPUT writes the groups, FLOW_INPUT the flow items and their
// factors, RESET_GROUP_COUNT the prescribed-temperature count; FLOW_STEP uses
// the working values per increment. Entries beyond the counts hold 0 (every
// call starts from the load state).
struct NodeGroups {
  std::int32_t NGROUP = 0;
  std::int32_t GNODE[kMaxGroups + 1][kMaxGroupNodes + 1] = {};  // [g][0] node count, [g][k] node k
  float GSEG[kMaxGroups + 1][kMaxGroupNodes] = {};             // [g][k] area of segment k (k = 1..n-1)
  float EMIS[kMaxGroups + 1] = {};
  float CONVF[kMaxGroups + 1] = {};
  float CONVP[kMaxGroups + 1] = {};  // after the adjustment of 0 and 1.0
  bool GFIRE[kMaxGroups + 1] = {};   // exposure as a flow boundary: true = fire
  std::int32_t NFB = 0;
  std::int32_t FBGRP[kMaxFlowItems + 1] = {};
  // Factors of the flow items, one block of 2n values per item in turn, laid
  // out (n, 2): column 1 the coupling with node k-1, column 2 the own factor.
  float FBRAD[2 * kMaxFlowNodes] = {};
  float FBCONV[2 * kMaxFlowNodes] = {};
  // Working values of the item being processed, node position k = 1..n.
  float RDIFF[kMaxGroupNodes + 1] = {};
  float CDIFF[kMaxGroupNodes + 1] = {};
  float RDER[kMaxGroupNodes + 1] = {};
  float CDER[kMaxGroupNodes + 1] = {};
  std::int32_t NPTG = 0;  // prescribed-temperature groups: count and list
  std::int32_t PTGRP[kMaxGroups + 1] = {};
};

// Reads and echoes the NODE GROUPS section and computes the segment areas.
void NODE_GROUP_INPUT(FlammaState& s, IntArray EREG, IntMatrix ENOD, IntMatrix NODEL, RealArray XN, RealArray YN,
                      bool IAXI);
// Thickness of the region of the element that owns the segment A-B; 0, with
// the report line "BOUNDARY ELEMENT NOT FOUND", when no element owns it.
float BOUNDARY_ELEMENT(FlammaState& s, std::int32_t A, std::int32_t B, IntArray EREG, IntMatrix NODEL,
                       IntMatrix ENOD);
// Reads and echoes the PRESCRIBED FLOW BOUNDARY section and computes the
// factors of every flow item.
void FLOW_INPUT(FlammaState& s);
// Consistent line-element factors of one flow item of n nodes: FR and FC are
// its (n, 2) blocks, SEG the group's segment areas (1-based).
void FLOW_SEGMENT_FACTORS(float* FR, float* FC, float RADK, float CONV, const float* SEG, std::int32_t n);
// Clears the prescribed-temperature list.
void RESET_GROUP_COUNT(FlammaState& s);

// Per increment: clears QEXT and adds the boundary heat flows of the flow
// items to QEXT and their derivatives to DQDT.
void FLOW_STEP(FlammaState& s, RealArray TNODE, RealArray QEXT, RealArray DQDT, std::int32_t NN, float TFIRE);
// Distributes one flow item's flux and derivative to the nodes of group g.
void FLOW_NODE_FLUX(FlammaState& s, const float* FR, const float* FC, std::int32_t n, RealArray DQDT, RealArray QEXT,
                    std::int32_t g);
// Sets the nodes of the prescribed-temperature groups to their gas temperature.
void PRESCRIBED_TEMPERATURES(FlammaState& s, RealArray TNODE, float TFIRE);

}  // namespace flamma
