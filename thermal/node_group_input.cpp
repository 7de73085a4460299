// NODE_GROUP_INPUT and FLOW_INPUT: the NODE GROUPS and PRESCRIBED FLOW
// BOUNDARY sections, the segment areas of the groups and the consistent
// line-element factors of the flow boundaries.
#include <cmath>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kGroupsHeading("(/,/,' NODE GROUPS',/,1X,11('*'))");
const Format kGroupNumber("(/,' NODE GROUP',I3)");
const Format kGroupData("(' EMISSIVITY=',G9.3,/,' CONVECTION FACTOR=',G9.3,/,' CONVECTION POWER=',G9.3)");
const Format kGroupNodes("(' NODES',10I5,/,6X,10I5)");
const Format kNoOwner("(/,/,' BOUNDARY ELEMENT NOT FOUND')");
const Format kFlowHeading(
    "(/,/,' PRESCRIBED FLOW BOUNDARY',/,1X,24('*'),/,/,' NODE GROUPS AND TYPES OF BOUNDARIES',/)");
const Format kFireItem("(' NODE GROUP',I3,' FIRE BOUNDARY')");
const Format kAmbientItem("(' NODE GROUP',I3,' AMBIENT BOUNDARY')");

// Large enough to survive rounding to float at 1: the sum 1.0000001 becomes the next float above
// 1, about 1.00000012, while a nudge under about 6E-8 would round back to 1.
constexpr float kPowerNudge = 1.0E-7f;
constexpr double kEndShare = 0.33333334f;   // own factor of an end node
// As a float this differs from kEndShare in the last place, so merging the two constants would
// change results slightly.
constexpr double kInnerShare = 0.3333333f;  // own factor of an inner node, per segment
constexpr double kCoupling = 0.16666667f;   // factor between neighbours

std::string group_text(int g) { return "NODE GROUPS: group " + std::to_string(g); }

// One group's record and node list: stored, checked, echoed.
void read_group(FlammaState& s, int g) {
  NodeGroups& ng = s.groups;
  textrec::FileTable& f = s.files;
  std::int32_t number = 0;
  // A reference into the table: reading the count stores it directly as entry 0 of the group's
  // row.
  std::int32_t& n = ng.GNODE[g][0];
  {
    const textrec::Reading reading(f, group_text(g));
    f.read(Role::Input, textrec::named("group number", number), textrec::named("node count", n),
           textrec::named("EMIS", ng.EMIS[g]), textrec::named("CONVF", ng.CONVF[g]),
           textrec::named("CONVP", ng.CONVP[g]));
  }
  // The values are already stored under the loop index g, not under the number read, so the two
  // must agree for later references by group number to find the right data.
  if (number != g)
    textrec::refuse(f, group_text(g) + " is numbered " + std::to_string(number) +
                           "; the groups must be numbered 1, 2, 3, ... in order");
  // This must come before the node list is read, since the row has room for kMaxGroupNodes nodes
  // after its count.
  if (n > kMaxGroupNodes)
    textrec::refuse(f, group_text(g) + " has " + std::to_string(n) + " nodes, at most " +
                           std::to_string(kMaxGroupNodes));
  // A power of 0 or 1 would make the convection derivative vanish or leave
  // its exponent at 0.
  if (ng.CONVP[g] == 0.0f || ng.CONVP[g] == 1.0f)
    ng.CONVP[g] = static_cast<float>(static_cast<double>(ng.CONVP[g]) + static_cast<double>(kPowerNudge));
  std::int32_t* nodes = &ng.GNODE[g][1];
  {
    const textrec::Reading reading(f, group_text(g));
    // A negative count would turn into a huge span size, so it is read as an empty list.
    f.read(Role::Input, textrec::named("node", std::span<std::int32_t>(nodes, n > 0 ? n : 0)));
  }
  f.write_free(Role::Report, textrec::span(nodes, n));
  // Node numbers index XN, YN and NODEL as soon as this returns, so each is checked here. The list
  // is echoed first, which leaves it in the report when a node is refused.
  for (int k = 0; k < n; ++k)
    if (nodes[k] < 1 || nodes[k] > s.lines.NN)
      textrec::refuse(f, group_text(g) + ": node " + std::to_string(k + 1) + " of its list is " +
                             std::to_string(nodes[k]) + ", outside 1.." + std::to_string(s.lines.NN));
}

}  // namespace

void NODE_GROUP_INPUT(FlammaState& s, IntArray EREG, IntMatrix ENOD, IntMatrix NODEL, RealArray XN, RealArray YN,
                      bool IAXI) {
  NodeGroups& ng = s.groups;
  textrec::FileTable& f = s.files;
  f.write(Role::Report, kGroupsHeading);
  {
    const textrec::Reading reading(f, "NODE GROUPS");
    f.read(Role::Input, textrec::named("NGROUP", ng.NGROUP));
  }
  if (ng.NGROUP > kMaxGroups)
    textrec::refuse(f, "NODE GROUPS: " + std::to_string(ng.NGROUP) + " groups (NGROUP), at most " +
                           std::to_string(kMaxGroups));
  for (int g = 1; g <= ng.NGROUP; ++g) {
    read_group(s, g);
    const std::int32_t* node = ng.GNODE[g];
    // n nodes give n - 1 segments and the chain is not closed: a group around a full contour has
    // to repeat its first node at the end. Groups of 0 or 1 nodes get no segment.
    for (int k = 1; k < node[0]; ++k) {
      const std::int32_t a = node[k], b = node[k + 1];
      // With axial symmetry x is the radius and the mean radius gives the area per radian;
      // otherwise the factor is the thickness, which needs the material and triangle tables filled
      // beforehand, as PROG2 does.
      const float factor = IAXI ? static_cast<float>(0.5 * (static_cast<double>(XN[b]) + XN[a]))
                                : BOUNDARY_ELEMENT(s, a, b, EREG, NODEL, ENOD);
      const double dx = static_cast<double>(XN[a]) - XN[b];
      const double dy = static_cast<double>(YN[a]) - YN[b];
      // For example, nodes at (0,0) and (3,4) are 5 apart; a thickness of 0.2 gives an area of 1.
      ng.GSEG[g][k] = static_cast<float>(std::sqrt(dx * dx + dy * dy) * static_cast<double>(factor));
    }
  }
  for (int g = 1; g <= ng.NGROUP; ++g) {
    f.write(Role::Report, kGroupNumber, g);
    // The power shown is the adjusted one, and a group with neither radiation nor convection
    // prints its nodes alone.
    if (ng.EMIS[g] != 0.0f || ng.CONVF[g] != 0.0f)
      f.write(Role::Report, kGroupData, ng.EMIS[g], ng.CONVF[g], ng.CONVP[g]);
    f.write(Role::Report, kGroupNodes, textrec::span(&ng.GNODE[g][1], ng.GNODE[g][0]));
  }
}

// Rectangles around A are searched before triangles, and the first match decides the thickness. If
// two rectangles share the segment, the one in the lower NODEL slot of A wins.
float BOUNDARY_ELEMENT(FlammaState& s, std::int32_t A, std::int32_t B, IntArray EREG, IntMatrix NODEL,
                       IntMatrix ENOD) {
  const float* thickness = s.materials.THICKNESS;
  for (int m = 1; m <= 4; ++m) {
    const std::int32_t e = NODEL(m, A);
    // PROG2 zeroes NODEL before the elements are entered, so 0 means that this slot of A has no
    // rectangle.
    if (e == 0) continue;
    for (int c = 1; c <= 4; ++c)
      if (ENOD(c, e) == B) return thickness[EREG[e]];
  }
  // A triangle owns a segment only through its edge from corner 1 to corner 2.
  const TriangleTable& tt = s.triangles;
  for (int t = 0; t < s.geometry.NTRI; ++t) {
    const std::int32_t* c = tt.TNOD[t];
    // The segment may run either way along the edge, so both orders are tried.
    if ((c[0] == A && c[1] == B) || (c[0] == B && c[1] == A)) return thickness[tt.TREG[t]];
  }
  s.files.write(Role::Report, kNoOwner);
  // The run goes on: a thickness of 0 gives the segment an area of 0, and so no share in the flow
  // factors.
  return 0.0f;
}

void FLOW_INPUT(FlammaState& s) {
  NodeGroups& ng = s.groups;
  textrec::FileTable& f = s.files;
  {
    const textrec::Reading reading(f, "PRESCRIBED FLOW BOUNDARY");
    f.read(Role::Input, textrec::named("NFB", ng.NFB));
  }
  if (ng.NFB == 0) return;
  f.write(Role::Report, kFlowHeading);
  if (ng.NFB > kMaxFlowItems)
    textrec::refuse(f, "PRESCRIBED FLOW BOUNDARY: " + std::to_string(ng.NFB) + " flow items (NFB), at most " +
                           std::to_string(kMaxFlowItems));
  // Counted in values, two per node, so p / 2 is the number of nodes placed so far. Items of 5 and
  // 3 nodes start at 0 and 10, and the next at 16.
  int p = 0;  // start of the item's factor block
  for (int i = 1; i <= ng.NFB; ++i) {
    bool fire = false;
    std::int32_t g = 0;
    const std::string item = "PRESCRIBED FLOW BOUNDARY: item " + std::to_string(i);
    {
      const textrec::Reading reading(f, item);
      f.read(Role::Input, textrec::named("exposure", fire), textrec::named("node group", g));
    }
    if (g < 1 || g > ng.NGROUP)
      textrec::refuse(f, item + " names node group " + std::to_string(g) + ", which is not defined (" +
                             std::to_string(ng.NGROUP) + " groups)");
    const std::int32_t n = ng.GNODE[g][0];
    // FLOW_SEGMENT_FACTORS reads SEG[1] and SEG[n - 1] without a test, so at least one segment
    // must exist.
    if (n < 2)
      textrec::refuse(f, item + ": node group " + std::to_string(g) + " has " + std::to_string(n) +
                             " nodes; a flow boundary needs at least 2");
    // Tested before the factors are written, because both blocks of the item start at p and take
    // 2n values.
    if (p / 2 + n > kMaxFlowNodes)
      textrec::refuse(f, item + " brings the flow-item nodes to " + std::to_string(p / 2 + n) + ", at most " +
                             std::to_string(kMaxFlowNodes));
    ng.FBGRP[i] = g;
    // Exposure is kept per group, not per item: a group named twice keeps the exposure read last.
    ng.GFIRE[g] = fire;
    const float radk = static_cast<float>(static_cast<double>(ng.EMIS[g]) * static_cast<double>(s.initial.SIGMA));
    // GSEG comes from NODE_GROUP_INPUT, which therefore has to run first.
    FLOW_SEGMENT_FACTORS(ng.FBRAD + p, ng.FBCONV + p, radk, ng.CONVF[g], ng.GSEG[g], n);
    p += 2 * n;
    f.write(Role::Report, fire ? kFireItem : kAmbientItem, g);
  }
}

// A segment gives a third of its area to each end node and a sixth to their coupling. With n = 3
// and areas 6 and 12, column 1 becomes about 0, 1, 2 and column 2 about 2, 6, 4 before scaling.
// The own factors plus twice the couplings make 18, the total area.
void FLOW_SEGMENT_FACTORS(float* FR, float* FC, float RADK, float CONV, const float* SEG, std::int32_t n) {
  // (k, j) of an (n, 2) block, 1-based.
  auto at = [n](float* block, int k, int j) -> float& { return block[(j - 1) * n + (k - 1)]; };
  auto times = [](double a, double b) { return static_cast<float>(a * b); };
  // The first node has no predecessor; its slot is kept at 0 so that both columns have n rows.
  at(FR, 1, 1) = 0.0f;
  at(FR, 1, 2) = times(SEG[1], kEndShare);
  // An inner node collects from the segments on both sides; with n = 2 the loop does not run.
  for (int k = 2; k <= n - 1; ++k) {
    at(FR, k, 1) = times(SEG[k - 1], kCoupling);
    at(FR, k, 2) = times(static_cast<double>(SEG[k - 1]) + SEG[k], kInnerShare);
  }
  at(FR, n, 1) = times(SEG[n - 1], kCoupling);
  at(FR, n, 2) = times(SEG[n - 1], kEndShare);
  for (int j = 1; j <= 2; ++j) {
    for (int k = 1; k <= n; ++k) {
      // FC has to be taken before FR is scaled on the next line, or the convection factors would
      // also contain RADK.
      at(FC, k, j) = times(at(FR, k, j), CONV);
      at(FR, k, j) = times(at(FR, k, j), RADK);
    }
  }
}

// Only the count is cleared; PTGRP keeps its entries, which the count of 0 puts outside the list.
void RESET_GROUP_COUNT(FlammaState& s) { s.groups.NPTG = 0; }

}  // namespace flamma
