// Nodes and rectangles of the thermal mesh. Nodes run up each x-line from the
// bottom, x-line after x-line: node (i, j) is (i-1)*IY + j; rectangles run up
// each column of cells the same way.
#include "thermal/flamma_state.h"

namespace flamma {

void NODES_AND_ELEMENTS(FlammaState& s, std::int32_t ix, std::int32_t iy, RealArray XN, RealArray YN, IntMatrix ENOD) {
  const MeshLines& m = s.lines;
  for (int i = 1; i <= ix; ++i) {
    for (int j = 1; j <= iy; ++j) {
      const int n = (i - 1) * iy + j;
      XN[n] = m.XLINE[i - 1];
      YN[n] = m.YLINE[j - 1];
    }
  }
  for (int i = 1; i <= ix - 1; ++i) {
    for (int j = 1; j <= iy - 1; ++j) {
      const int e = (i - 1) * (iy - 1) + j;
      const int n1 = (i - 1) * iy + j;
      ENOD(1, e) = n1;
      ENOD(2, e) = n1 + 1;
      ENOD(3, e) = n1 + iy;
      ENOD(4, e) = n1 + iy + 1;
    }
  }
}

}  // namespace flamma
