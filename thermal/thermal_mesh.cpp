// The thermal mesh: nodes and rectangles, the region of every rectangle and
// the rectangles around every node, the rectangles' conduction coefficients,
// the nodal volumes and the interface-node map. Nodes run up each x-line
// from the bottom, x-line after x-line: node (i, j) is (i-1)*IY + j;
// rectangles run up each column of cells the same way.
#include <cmath>
#include <cstring>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kInterfaceHeading("(/,/,' INTERFACE NODES',/,16('*'))");
const Format kInterfaceLegend(
    "(/,' -1 - FICTITIOUS NODE',/,'  0 - INTERFACE NODE',/,'  1 - HOMOGENEOUS NODE')");
const Format kInterfaceLine("(/,5X,50I2)");

constexpr double kRegionTolerance = 1.0E-7f;  // overlap a region needs, coordinate units
constexpr double kThird = 0.33333334f;
constexpr double kSixth = 0.16666667f;

bool same_material(const FlammaState& s, std::int32_t a, std::int32_t b) {
  return std::memcmp(s.materials.REGNAME[a], s.materials.REGNAME[b], kNameLength) == 0;
}

}  // namespace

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

void ELEMENT_REGIONS(FlammaState& s, std::int32_t NN, std::int32_t NE, std::int32_t NSUB, IntArray EREG,
                     IntMatrix ENOD, RealArray XN, RealArray YN, IntMatrix NODEL, IntArray NADJ) {
  const GeometryRecord& g = s.geometry;
  // The last region whose rectangle overlaps the cell by more than the
  // tolerance in both directions takes it.
  for (int e = 1; e <= NE; ++e) {
    EREG[e] = 1;
    const double x1 = XN[ENOD(1, e)], y1 = YN[ENOD(1, e)];
    const double x4 = XN[ENOD(4, e)], y4 = YN[ENOD(4, e)];
    for (int k = 2; k <= NSUB; ++k) {
      const float* lim = g.SRDIAC[k];  // XMIN, YMIN, XMAX, YMAX
      if (x1 - lim[2] <= -kRegionTolerance && y1 - lim[3] <= -kRegionTolerance && x4 - lim[0] >= kRegionTolerance &&
          y4 - lim[1] >= kRegionTolerance)
        EREG[e] = k;
    }
  }
  // The rectangles around node (i, j) are the cells (i-1, j-1), (i-1, j),
  // (i, j-1) and (i, j) that exist, in ascending element order; those of
  // fictitious regions are left out.
  const int ix = s.lines.IX, iy = s.lines.IY;
  for (int n = 1; n <= NN; ++n) {
    const int i = (n - 1) / iy + 1, j = (n - 1) % iy + 1;
    const int cells[4][2] = {{i - 1, j - 1}, {i - 1, j}, {i, j - 1}, {i, j}};
    int count = 0;
    for (const auto& c : cells) {
      if (c[0] < 1 || c[0] > ix - 1 || c[1] < 1 || c[1] > iy - 1) continue;
      const int e = (c[0] - 1) * (iy - 1) + c[1];
      if (g.LFICT[EREG[e]]) continue;
      NODEL(++count, n) = e;
    }
    NADJ[n] = count;
  }
}

void RECT_COEFFICIENTS(FlammaState& s, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealArray XN, RealArray YN,
                       bool IAXI, RealMatrix ECOEF, RealArray EVOL) {
  for (int e = 1; e <= NE; ++e) {
    const int n1 = ENOD(1, e), n4 = ENOD(4, e);
    const double dx = static_cast<float>(static_cast<double>(XN[n4]) - XN[n1]);
    const double dy = static_cast<float>(static_cast<double>(YN[n4]) - YN[n1]);
    const double f = IAXI ? static_cast<float>((static_cast<double>(XN[n1]) + XN[n4]) * 0.5)
                          : s.materials.THICKNESS[EREG[e]];
    const double area = dx * dy;
    const double ratio = (dx * dx + dy * dy) / area;
    ECOEF(1, e) = static_cast<float>(kThird * f * ratio);
    ECOEF(2, e) = static_cast<float>(kSixth * f * (dy * dy - 2.0 * dx * dx) / area);
    ECOEF(3, e) = static_cast<float>(kSixth * f * (dx * dx - 2.0 * dy * dy) / area);
    ECOEF(4, e) = static_cast<float>(-kSixth * f * ratio);
    EVOL[e] = static_cast<float>(0.25 * f * dx * dy);
  }
}

void NODAL_VOLUMES(FlammaState& s, std::int32_t NN, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealArray EVOL,
                   RealArray VNODE) {
  for (int n = 1; n <= NN; ++n) VNODE[n] = 0.0f;
  for (int e = 1; e <= NE; ++e) {
    if (s.geometry.LFICT[EREG[e]]) continue;
    for (int m = 1; m <= 4; ++m) {
      const int n = ENOD(m, e);
      VNODE[n] = static_cast<float>(static_cast<double>(VNODE[n]) + static_cast<double>(EVOL[e]));
    }
  }
  // Each triangle corner gets its share once, however many triangles meet there.
  const TriangleTable& tt = s.triangles;
  for (int t = 0; t < s.geometry.NTRI; ++t) {
    for (int k = 0; k < 3; ++k) {
      const std::int32_t n = tt.TNOD[t][k];
      bool seen = false;
      for (int u = 0; u <= t && !seen; ++u)
        for (int c = 0; c < (u < t ? 3 : k) && !seen; ++c) seen = tt.TNOD[u][c] == n;
      if (!seen) VNODE[n] = static_cast<float>(static_cast<double>(VNODE[n]) + static_cast<double>(tt.VTRI[n]));
    }
  }
}

void INTERFACE_NODES(FlammaState& s, std::int32_t NN, std::int32_t NE, std::int32_t NSUB, std::int32_t IX,
                     std::int32_t IY, IntMatrix ENOD, IntArray EREG, IntArray NODREG) {
  textrec::FileTable& f = s.files;
  const bool* fict = s.geometry.LFICT;
  f.write(Role::Report, kInterfaceHeading);
  for (int n = 1; n <= NN; ++n) NODREG[n] = -1;

  // Neighbouring rectangles of regions with different material names mark
  // their common corners as interface nodes.
  auto differs = [&](std::int32_t r, std::int32_t r2) { return !fict[r2] && r2 != r && !same_material(s, r, r2); };
  if (NSUB != 1 && IY != 2) {
    for (int i = 1; i <= IX - 1; ++i) {
      for (int j = 1; j <= IY - 1; ++j) {
        const int e = (i - 1) * (IY - 1) + j;
        const std::int32_t r = EREG[e];
        if (fict[r]) continue;
        if (j < IY - 1 && differs(r, EREG[e + 1])) {
          NODREG[ENOD(2, e)] = 0;
          NODREG[ENOD(4, e)] = 0;
        }
        if (e + IY - 1 <= NE && differs(r, EREG[e + IY - 1])) {
          NODREG[ENOD(3, e)] = 0;
          NODREG[ENOD(4, e)] = 0;
        }
      }
    }
  }
  // Every other node follows the lowest-numbered rectangle around it that is
  // not fictitious; a corner of triangles only, region 1.
  for (int e = 1; e <= NE; ++e) {
    if (fict[EREG[e]]) continue;
    for (int m = 1; m <= 4; ++m)
      if (NODREG[ENOD(m, e)] == -1) NODREG[ENOD(m, e)] = EREG[e];
  }
  for (int t = 0; t < s.geometry.NTRI; ++t)
    for (int k = 0; k < 3; ++k)
      if (NODREG[s.triangles.TNOD[t][k]] == -1) NODREG[s.triangles.TNOD[t][k]] = 1;

  f.write(Role::Report, kInterfaceLegend);
  for (int i = 1; i <= IX; ++i) {
    auto line = f.write(Role::Report, kInterfaceLine);
    for (int n = (i - 1) * IY + 1; n <= i * IY; ++n) line.put(NODREG[n]);
    line.finish();
  }
}

}  // namespace flamma
