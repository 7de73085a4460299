// The triangle table: right-angled triangular elements, each half of a cell
// cut along its diagonal, read from the TRIANGULAR ELEMENTS section.
#pragma once

#include <cstdint>

#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxTriangles = 90;
constexpr int kMaxNodes = kMaxLines * kMaxLines;

// Written by TRIANGLE_INPUT for the NTRI triangles of the geometry record;
// entries of later triangles, and VTRI of nodes that are no triangle's
// corner, hold 0 (every call starts from the load state). VTRI is summed
// from zero by every call.
struct TriangleTable {
  std::int32_t TNOD[kMaxTriangles][3] = {};  // corners 1, 2, 3 of triangle t: TNOD[t-1][c-1]
  std::int32_t TREG[kMaxTriangles] = {};     // region of triangle t
  float TCOEF1[kMaxTriangles] = {};          // leg between corners 2 and 3: 0.5 F DX/DY
  float TCOEF2[kMaxTriangles] = {};          // leg between corners 1 and 3: 0.5 F DY/DX
  float VTRI[kMaxNodes + 1] = {};            // node n's share of the triangles at it
};

// Reads and echoes the TRIANGULAR ELEMENTS section when the geometry record
// announces triangles; VNODE serves as the running sum of the shares.
void TRIANGLE_INPUT(FlammaState& s, RealArray XN, RealArray YN, RealArray VNODE, bool IAXI);

}  // namespace flamma
