// ORN_MESH: mesh lines and node table of a geometry record passed as
// arguments. The lines come from the shared mesh-line rule; the node on
// x-line i and y-line j is node (i-1)*IY + j.
#include "orn_mesh.h"

#include <cstdint>

#include "thermal/mesh_line_rule.h"

namespace {

using mesh::kMaxLines;
using mesh::kMaxListed;
using mesh::kMaxRegions;
constexpr int kRows = ORN_MESH_TABLE_ROWS;

// Everything the library keeps between calls.
struct MeshState {
  float xline[mesh::kRuleLines] = {};
  float yline[mesh::kRuleLines] = {};
};

MeshState g_state;

struct Args {
  std::int32_t* nnode;
  float* node_table;
  const std::int16_t* iaxi;
  const float* xbox;
  const float* ybox;
  const float* xmax;
  const float* ymax;
  std::int16_t* nsub;
  const std::int16_t* nxl;
  const std::int16_t* nyl;
  const float* sublim;
  const float* xl;
  const float* yl;
  std::int16_t* ix;
  std::int16_t* iy;
};

// A record that cannot be meshed: no node, no line, no row of the table.
void refuse(const Args& a) {
  *a.nnode = 0;
  *a.ix = 0;
  *a.iy = 0;
}

void run(const Args& a) {
  if (*a.nsub == 0) *a.nsub = 1;
  const int nsub = *a.nsub;
  const int nxl = *a.nxl;
  const int nyl = *a.nyl;
  if (nsub < 0 || nxl < 0 || nyl < 0 || nxl > kMaxListed || nyl > kMaxListed || nsub > kMaxRegions) {
    refuse(a);
    return;
  }
  const bool axisymmetric = *a.iaxi != 0;
  // The arrays a count asks for must be there.
  if ((nsub > 1 && a.sublim == nullptr) || ((nxl > 0 || axisymmetric) && a.xl == nullptr) ||
      (nyl > 0 && a.yl == nullptr)) {
    refuse(a);
    return;
  }

  // The tolerance is the quotient XMAX/10000, rounded to 32 bits, for both
  // directions.
  const float tol = static_cast<float>(static_cast<double>(*a.xmax) / 10000.0);
  // Region limits of regions 2..NSUB: columns of SUBLIM from the second on.
  const float* limits = nsub > 1 ? a.sublim + 4 : nullptr;

  const mesh::LineInput x =
      mesh::direction(true, axisymmetric ? a.xl[0] : 0.0f, *a.xbox, *a.xmax, tol, a.xl, nxl, limits, nsub - 1);
  int ix = 0;
  if (mesh::mesh_lines(x, true, g_state.xline, &ix) != mesh::LineStatus::Ok || ix > kMaxLines) {
    refuse(a);
    return;
  }

  const mesh::LineInput y = mesh::direction(false, 0.0f, *a.ybox, *a.ymax, tol, a.yl, nyl, limits, nsub - 1);
  int iy = 0;
  if (mesh::mesh_lines(y, false, g_state.yline, &iy) != mesh::LineStatus::Ok || iy > kMaxLines) {
    refuse(a);
    return;
  }

  // At most 90 by 90 lines, so every node number fits the 8100 rows.
  float* number = a.node_table;
  float* xcol = a.node_table + kRows;
  float* ycol = a.node_table + 2 * kRows;
  for (int i = 0; i < ix; ++i) {
    for (int j = 0; j < iy; ++j) {
      const int row = i * iy + j;  // node number - 1
      number[row] = static_cast<float>(row + 1);
      xcol[row] = g_state.xline[i];
      ycol[row] = g_state.yline[j];
    }
  }
  *a.nnode = ix * iy;
  *a.ix = static_cast<std::int16_t>(ix);
  *a.iy = static_cast<std::int16_t>(iy);
}

}  // namespace

extern "C" ORN_MESH_API void ORN_MESH_CALL ORN_MESH(std::int32_t* nnode, float* node_table, const std::int16_t* iaxi,
                                                    const float* xbox, const float* ybox, const float* xmax,
                                                    const float* ymax, std::int16_t* nsub, const std::int16_t* nxl,
                                                    const std::int16_t* nyl, const std::int16_t* /*ntri*/,
                                                    const std::int16_t* /*subkind*/, const float* sublim,
                                                    const float* xl, const float* yl, std::int16_t* ix,
                                                    std::int16_t* iy) {
  try {
    if (nnode == nullptr || ix == nullptr || iy == nullptr) return;
    const Args a{nnode, node_table, iaxi, xbox, ybox, xmax, ymax, nsub, nxl, nyl, sublim, xl, yl, ix, iy};
    if (node_table == nullptr || iaxi == nullptr || xbox == nullptr || ybox == nullptr || xmax == nullptr ||
        ymax == nullptr || nsub == nullptr || nxl == nullptr || nyl == nullptr) {
      refuse(a);
      return;
    }
    run(a);
  } catch (...) {
    // Nothing in the routine throws; should anything do so, the host sees a
    // record that was not meshed.
    *nnode = 0;
    *ix = 0;
    *iy = 0;
  }
}
