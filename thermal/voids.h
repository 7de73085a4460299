// Voids: closed cavities inside the section, bounded by node groups. Their
// walls exchange radiation as an enclosure of grey diffuse surfaces and
// convect with the air inside, whose temperature is found anew in every
// increment. The enclosure is solved once per run (void_input.cpp,
// void_exchange.cpp); each increment then needs one matrix-vector product
// and the air iteration per void (void_step.cpp).
#pragma once

#include <cstdint>

#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxVoids = 2;
constexpr int kMaxVoidGroups = 4;       // node groups per void
constexpr int kMaxVoidNodes = 200;      // boundary nodes of all voids together
constexpr int kMaxVoidSegments = 290;   // segments per void: the order of the segment matrices
constexpr int kExchangeStore = 300000;  // values of the node exchange matrices of all voids
// The voids' node matrices (NV by NV each) fit the store whatever the input:
// their sizes sum to at most the square of all boundary nodes.
static_assert(kMaxVoidNodes * kMaxVoidNodes <= kExchangeStore);

// VOID_INPUT writes the void list on every call that finds the keyword
// "VOID" (a run without it sets LVOID false), VOID_EXCHANGE_SETUP the node exchange matrices VEXCH
// through the scratch matrices VIEWF and RADB, VOID_SEGMENT_VALUES the
// conductances HCONV. TAIR gets its start value from VOID_INPUT and is then
// rewritten by VOID_AIR_TEMPERATURE in every increment, carrying from one
// increment to the next within a run. VIEWF, RADB, VWORK1 and VWORK2 are
// scratch: nothing in them carries over (after the setup VIEWF holds the
// last void's segment exchange matrix). Entries beyond the counts hold 0
// (every call starts from the load state). Arrays are 0-based: void v at [v-1], position k of a
// list at [k-1].
struct VoidState {
  bool LVOID = false;     // the run has voids
  std::int32_t NVOID = 0;
  bool VSYMX[kMaxVoids] = {};  // symmetrical about the line y = 0: mirror image (x, -y)
  bool VSYMY[kMaxVoids] = {};  // symmetrical about the line x = 0: mirror image (-x, y)
  std::int32_t VGROUP[kMaxVoids][kMaxVoidGroups] = {};  // node groups of the void; a 0 ends the list
  std::int32_t NVGRP[kMaxVoids] = {};                   // group positions before the first 0
  // Boundary nodes in contour order, void 1's then void 2's; NVNODE each.
  std::int32_t VNODES[kMaxVoidNodes] = {};
  std::int32_t NVNODE[kMaxVoids] = {};
  float TAIR[kMaxVoids] = {};          // enclosure air temperature, degC
  float HCONV[kMaxVoidNodes] = {};     // convective conductance of each boundary node, as VNODES
  // Node exchange matrices: void 1's NV by NV matrix (leading dimension NV)
  // from the start, void 2's right after it. The net radiation into boundary
  // node r is the sum over k of W(r, k) (TNODE(k) + 273.15)^4.
  float VEXCH[kExchangeStore] = {};
  float VIEWF[kMaxVoidSegments * kMaxVoidSegments] = {};  // (MAXVSEG, MAXVSEG), first index fastest
  float RADB[kMaxVoidSegments * kMaxVoidSegments] = {};
  float VWORK1[kMaxVoidSegments] = {};  // working vectors of the setup and of every increment
  float VWORK2[kMaxVoidSegments] = {};
  std::int32_t MAXVGRP = 0;  // group positions per void
  std::int32_t MAXVSEG = 0;  // leading dimension of VIEWF and RADB
};

// Where void v lies in the lists: NV boundary nodes from VNODES[nodes], NS
// segments, its node matrix from VEXCH[exchange].
struct VoidSlice {
  std::int32_t nv, ns;
  std::int32_t nodes, exchange;
  bool open;  // a symmetry flag is set: the contour ends on the axis
};
VoidSlice void_slice(const VoidState& vs, std::int32_t v);

// Segment s of a void (s = 1..NS in contour order) is segment j of node
// group g: it joins GNODE(g, j) and GNODE(g, j+1).
struct VoidSegment {
  std::int32_t group, j;
};
// The segments of void v into seg[0..NS); returns NS.
std::int32_t void_segments(const FlammaState& s, std::int32_t v, VoidSegment* seg);

// Setup, once per run.
// Reads and echoes the VOIDS section and, when it announces voids, builds
// their exchange matrices and conductances; refuses voids beyond the tables
// and contours the enclosure cannot be built from.
void VOID_INPUT(FlammaState& s, RealArray XN, RealArray YN);
// For each void: view factors, segment exchange matrix, node matrix into VEXCH.
void VOID_EXCHANGE_SETUP(FlammaState& s, RealArray XN, RealArray YN);
// View factors of void IV by the crossed-strings rule, with the mirror images
// of its symmetry flags, into F (leading dimension MAXVSEG); the segment
// areas into VWORK1.
void VIEW_FACTORS(FlammaState& s, RealArray XN, RealArray YN, std::int32_t IV, float* F);
// Inverts the leading N by N block of A (leading dimension LD) in place by
// Gauss-Jordan exchange without pivoting. Returns 0, or the step K whose
// pivot is 0 or not finite (A is then left part-way).
std::int32_t INVERT_MATRIX(float* A, std::int32_t N, std::int32_t LD);
// A := A B for N by N blocks of leading dimension LD, a row at a time
// through ROW (N values); B is only read.
void MATRIX_PRODUCT(float* A, const float* B, std::int32_t N, std::int32_t LD, float* ROW);
// The segment exchange matrix E (NS by NS) as the node exchange matrix W
// (NV by NV, leading dimension NV): a segment's heat and its temperature^4
// shared equally by its two end nodes. R is scratch of leading dimension LD.
void VOID_NODE_MATRIX(const float* E, float* R, float* W, std::int32_t NV, std::int32_t NS, bool OPEN,
                      std::int32_t LD);
// The convective conductances HCONV of all voids.
void VOID_SEGMENT_VALUES(FlammaState& s);
// Gives each node of a chain of N segments half of each segment value S next
// to it: V holds N values for a closed chain, N+1 for an open one.
void SEGMENT_MIDPOINTS(const float* S, float* V, std::int32_t N, bool OPEN);

// Per increment.
// Radiation exchange and air temperature of the voids, added to QEXT.
void VOID_STEP(FlammaState& s, RealArray TNODE, RealArray QEXT);
// Adds the net radiation of every void to its boundary nodes.
void VOID_RADIOSITY(FlammaState& s, RealArray TNODE, RealArray QEXT);
// Finds TAIR of every void and adds the convective heat to its boundary nodes.
void VOID_AIR_TEMPERATURE(FlammaState& s, RealArray TNODE, RealArray QEXT);
// R := W V for an N by N matrix W of leading dimension N (N <= kMaxVoidNodes).
void MATRIX_TIMES_VECTOR(const float* W, const float* V, std::int32_t N, float* R);

}  // namespace flamma
