// VOID_INPUT: the VOIDS section of "flamma.dat", the boundary node list of
// every void, and the convective conductances of its boundary nodes.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kHeading("(/,/,' VOIDS',/,' *****')");
const Format kNoVoids("(/,' THIS STRUCTURE HAS NO VOIDS',/)");
const Format kVoidCount("(/,' NUMBER OF VOIDS=',I2,/)");
// The 4I3 gives one field to each of the kMaxVoidGroups positions, so the two have to change
// together.
const Format kSurrounded("(' VOID NUMBER',I2,' IS SURROUNDED BY THE FOLLOWING ','NODE GROUP(S)',4I3)");
const Format kSymmetricX("(' VOID NUMBER',I2,' IS SYMMETRICAL AROUND THE X-AXIS           ')");
const Format kSymmetricY("(' VOID NUMBER',I2,' IS SYMMETRICAL AROUND THE Y-AXIS          ')");

std::string void_text(int v) { return "VOIDS: void " + std::to_string(v); }

// The void's record: symmetry flags and group positions. A nonzero value
// after the four positions would name a fifth group, which the void cannot
// take.
void read_void_record(FlammaState& s, int v) {
  VoidState& vs = s.voids;
  textrec::FileTable& f = s.files;
  std::int32_t* groups = vs.VGROUP[v - 1];
  std::int32_t fifth = 0;  // the first nonzero value after the group positions
  {
    const textrec::Reading reading(f, void_text(v));
    auto r = f.read_free(Role::Input);
    r.get(textrec::named("VSYMX", vs.VSYMX[v - 1]))
        .get(textrec::named("VSYMY", vs.VSYMY[v - 1]))
        .get(textrec::named("VGROUP", std::span<std::int32_t>(groups, kMaxVoidGroups)));
    // Reading on stops at the first nonzero value or at the end of the record, so extra zeros are
    // accepted: positions 1 2 3 4 followed by 0 0 pass, followed by 0 5 they give fifth = 5.
    for (std::int32_t extra = 0; fifth == 0 && r.get_if_on_record(extra);) fifth = extra;
    r.finish();
  }
  if (fifth != 0)
    textrec::refuse(f, void_text(v) + " names node group " + std::to_string(fifth) + " after its " +
                           std::to_string(kMaxVoidGroups) + " group positions; a void is bounded by at most " +
                           std::to_string(kMaxVoidGroups) + " node groups");
  // Groups count only up to the first 0. Positions 3 0 5 0 give NVGRP = 1, and group 5 is ignored
  // from here on.
  int n = 0;
  while (n < kMaxVoidGroups && groups[n] != 0) ++n;
  vs.NVGRP[v - 1] = n;
}

// Refuses a void whose contour the enclosure cannot be built from, or that
// does not fit the tables; `used` boundary nodes are taken by the voids
// before it. Returns the void's boundary node count.
int check_void(FlammaState& s, int v, int used) {
  const VoidState& vs = s.voids;
  const NodeGroups& ng = s.groups;
  textrec::FileTable& f = s.files;
  const std::int32_t* groups = vs.VGROUP[v - 1];
  const int count = vs.NVGRP[v - 1];
  if (count == 0) textrec::refuse(f, void_text(v) + " has no node group in its first group position");
  int segments = 0;
  for (int k = 1; k <= count; ++k) {
    const std::int32_t g = groups[k - 1];
    const std::string group = void_text(v) + ", node group " + std::to_string(g);
    // This test has to come before any use of g, which indexes GNODE, EMIS and GSEG below.
    if (g < 1 || g > ng.NGROUP)
      textrec::refuse(f, void_text(v) + ", group position " + std::to_string(k) + ": node group " +
                             std::to_string(g) + " is not defined (" + std::to_string(ng.NGROUP) + " groups)");
    // GNODE[g][0] holds the node count of the group and its nodes follow from index 1, so
    // GNODE[g][GNODE[g][0]] is its last node.
    const std::int32_t n = ng.GNODE[g][0];
    if (n < 1) textrec::refuse(f, group + " has no nodes");
    if (k > 1) {
      // The previous group passed the range and node count tests in the last pass, so its last
      // node can be looked up here.
      const std::int32_t before = groups[k - 2];
      const std::int32_t end = ng.GNODE[before][ng.GNODE[before][0]];
      if (ng.GNODE[g][1] != end)
        textrec::refuse(f, group + " begins at node " + std::to_string(ng.GNODE[g][1]) + ", not at node " +
                               std::to_string(end) + " where node group " + std::to_string(before) +
                               " ends; the groups of a void must join into one chain");
    }
    // Written as a negated comparison so that a NaN emissivity is refused too; EMIS <= 0 would let
    // it through.
    if (!(ng.EMIS[g] > 0.0f)) {
      char text[200];
      std::snprintf(text, sizeof text, "VOIDS: void %d, node group %d has the emissivity %.7g; the walls of a void "
                    "need an emissivity above 0", v, g, static_cast<double>(ng.EMIS[g]));
      textrec::refuse(f, text);
    }
    // Groups share their joining node, so segments simply add up: groups of 5 and 4 nodes give 4 +
    // 3 = 7 segments.
    segments += n - 1;
  }
  const bool open = vs.VSYMX[v - 1] || vs.VSYMY[v - 1];
  const std::int32_t first = ng.GNODE[groups[0]][1];
  const std::int32_t last_group = groups[count - 1];
  const std::int32_t last = ng.GNODE[last_group][ng.GNODE[last_group][0]];
  if (!open && last != first)
    textrec::refuse(f, void_text(v) + " has no symmetry flag, so its contour must close on its first node " +
                           std::to_string(first) + ", but it ends at node " + std::to_string(last));
  if (segments == 0) textrec::refuse(f, void_text(v) + " has no segment: its node groups have one node each");
  // Has to precede the call of void_segments, which stops filling at kMaxVoidSegments without
  // reporting it; the loop over seg below relies on all segments being there.
  if (segments > kMaxVoidSegments)
    textrec::refuse(f, void_text(v) + " has " + std::to_string(segments) + " segments, at most " +
                           std::to_string(kMaxVoidSegments));
  // An open chain has one node more than segments, a closed one equally many: 7 segments give 8
  // nodes or 7.
  const int nv = open ? segments + 1 : segments;
  if (used + nv > kMaxVoidNodes)
    textrec::refuse(f, void_text(v) + " brings the boundary nodes of the voids to " + std::to_string(used + nv) +
                           ", at most " + std::to_string(kMaxVoidNodes));
  // Every segment's area divides its exchange and its radiosity.
  VoidSegment seg[kMaxVoidSegments];
  void_segments(s, v, seg);
  for (int k = 1; k <= segments; ++k) {
    const VoidSegment& sg = seg[k - 1];
    const float area = ng.GSEG[sg.group][sg.j];
    // A NaN area compares unequal to 0, so the finiteness test is needed beside the first one.
    if (area == 0.0f || !std::isfinite(area)) {
      char text[200];
      std::snprintf(text, sizeof text, "VOIDS: void %d, segment %d (node group %d, nodes %d to %d) has the area %.7g; "
                    "a void wall needs a segment area other than 0", v, k, sg.group, ng.GNODE[sg.group][sg.j],
                    ng.GNODE[sg.group][sg.j + 1], static_cast<double>(area));
      textrec::refuse(f, text);
    }
  }
  return nv;
}

// The void's boundary nodes in contour order from VNODES[used]: the first
// node of its first group, then nodes 2 to n of each group. A closed
// contour's last node is its first and is not stored again.
void list_boundary_nodes(FlammaState& s, int v, int used, int nv) {
  VoidState& vs = s.voids;
  const NodeGroups& ng = s.groups;
  std::int32_t* list = vs.VNODES + used;
  int count = 0;
  list[count++] = ng.GNODE[vs.VGROUP[v - 1][0]][1];
  for (int k = 1; k <= vs.NVGRP[v - 1]; ++k) {
    const std::int32_t* node = ng.GNODE[vs.VGROUP[v - 1][k - 1]];
    // Starts at node 2 because a group's first node is the last of the group before, already
    // listed. The bound on count drops the closing node: closed groups 1 2 3 and 3 4 1 have nv = 4
    // and give 1 2 3 4.
    for (int j = 2; j <= node[0] && count < nv; ++j) list[count++] = node[j];
  }
  vs.NVNODE[v - 1] = nv;
}

}  // namespace

// Offsets are summed from the voids before v, so their NVNODE must be final, as must that of v
// itself. With node counts 8 and 7, void 2 starts at VNODES[8] and at VEXCH[64].
VoidSlice void_slice(const VoidState& vs, std::int32_t v) {
  VoidSlice slice{vs.NVNODE[v - 1], 0, 0, 0, vs.VSYMX[v - 1] || vs.VSYMY[v - 1]};
  slice.ns = slice.open ? slice.nv - 1 : slice.nv;
  for (int u = 1; u < v; ++u) {
    slice.nodes += vs.NVNODE[u - 1];
    slice.exchange += vs.NVNODE[u - 1] * vs.NVNODE[u - 1];
  }
  return slice;
}

std::int32_t void_segments(const FlammaState& s, std::int32_t v, VoidSegment* seg) {
  const VoidState& vs = s.voids;
  int ns = 0;
  for (int k = 1; k <= vs.NVGRP[v - 1]; ++k) {
    const std::int32_t g = vs.VGROUP[v - 1][k - 1];
    // A group of n nodes yields segments 1 to n-1, and a group of one node yields none. The bound
    // on ns protects the caller's array of kMaxVoidSegments entries.
    for (int j = 1; j < s.groups.GNODE[g][0] && ns < kMaxVoidSegments; ++j) seg[ns++] = {g, j};
  }
  return ns;
}

void VOID_INPUT(FlammaState& s, RealArray XN, RealArray YN) {
  VoidState& vs = s.voids;
  textrec::FileTable& f = s.files;
  vs.MAXVGRP = kMaxVoidGroups;
  vs.MAXVSEG = kMaxVoidSegments;
  f.write(Role::Report, kHeading);
  char keyword[4];
  {
    const textrec::Reading reading(f, "VOIDS keyword");
    f.read_text(Role::Input, keyword, 4);
  }
  // The keyword buffer has no terminating zero, hence memcmp over exactly four characters.
  if (std::memcmp(keyword, "VOID", 4) != 0) {
    // With LVOID false, VOID_STEP returns at once and the other void data is not used there.
    vs.LVOID = false;
    f.write(Role::Report, kNoVoids);
    return;
  }
  for (float& t : vs.TAIR) t = s.initial.TINIT;
  vs.LVOID = true;
  {
    const textrec::Reading reading(f, "VOIDS");
    f.read(Role::Input, textrec::named("NVOID", vs.NVOID));
  }
  f.write(Role::Report, kVoidCount, vs.NVOID);
  // Checked before the loop, whose v indexes arrays of kMaxVoids entries. A count of 0 passes and
  // leaves the loop without a pass.
  if (vs.NVOID > kMaxVoids)
    textrec::refuse(f, "VOIDS: " + std::to_string(vs.NVOID) + " voids (NVOID), at most " + std::to_string(kMaxVoids));
  int used = 0;  // boundary nodes of the voids read so far
  for (int v = 1; v <= vs.NVOID; ++v) {
    read_void_record(s, v);
    // Echoed before the checks, so the report already shows the groups of a void that is then
    // refused.
    f.write(Role::Report, kSurrounded, v, textrec::span(vs.VGROUP[v - 1], vs.NVGRP[v - 1]));
    if (vs.VSYMX[v - 1]) f.write(Role::Report, kSymmetricX, v);
    if (vs.VSYMY[v - 1]) f.write(Role::Report, kSymmetricY, v);
    // The checks come before the listing, which writes to VNODES without testing its size.
    const int nv = check_void(s, v, used);
    list_boundary_nodes(s, v, used, nv);
    used += nv;
  }
  // Both calls work on all voids at once and so follow the loop; the second finds each void's
  // place through the NVNODE values set there.
  VOID_EXCHANGE_SETUP(s, XN, YN);
  VOID_SEGMENT_VALUES(s);
}

void VOID_SEGMENT_VALUES(FlammaState& s) {
  VoidState& vs = s.voids;
  const NodeGroups& ng = s.groups;
  for (int v = 1; v <= vs.NVOID; ++v) {
    const VoidSlice slice = void_slice(vs, v);
    VoidSegment seg[kMaxVoidSegments];
    void_segments(s, v, seg);
    for (int k = 1; k <= slice.ns; ++k) {
      const VoidSegment& sg = seg[k - 1];
      // Segment area times the group's CONVF. The dependence on temperature is left out here:
      // VOID_AIR_TEMPERATURE multiplies HCONV by a power of the wall-air difference.
      vs.VWORK1[k - 1] = static_cast<float>(static_cast<double>(ng.GSEG[sg.group][sg.j]) * ng.CONVF[sg.group]);
    }
    SEGMENT_MIDPOINTS(vs.VWORK1, vs.HCONV + slice.nodes, slice.ns, slice.open);
  }
}

// The node values add up to the segment values, apart from rounding. S = 2 4 6 gives 4 3 5 when
// closed and 1 3 5 3 when open, 12 in each case. N must be at least 1, and V must not overlap S,
// since V[k] is written before S[k] is read again for the next node.
void SEGMENT_MIDPOINTS(const float* S, float* V, std::int32_t N, bool OPEN) {
  auto half = [](double a, double b) { return static_cast<float>(0.5 * (a + b)); };
  for (int k = 1; k <= N - 1; ++k) V[k] = half(S[k - 1], S[k]);
  if (OPEN) {
    // An end node of an open chain touches one segment only, so the missing neighbour counts as 0.
    V[0] = half(S[0], 0.0);
    V[N] = half(S[N - 1], 0.0);
  } else {
    V[0] = half(S[N - 1], S[0]);
  }
}

}  // namespace flamma
