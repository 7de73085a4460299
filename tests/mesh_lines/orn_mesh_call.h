// One call of ORN_MESH for the tests: the geometry record's arguments (the
// 20-node record by default) and the results, the node table pre-filled
// with a value the routine never writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orn_mesh.h"

namespace orn_mesh_test {

constexpr int kRows = ORN_MESH_TABLE_ROWS;
constexpr float kUntouched = -7.25f;  // what the host left in the node table

// A geometry record with the arguments of one call and the results.
struct Mesh {
  std::int16_t iaxi = 0;
  float xbox = 0.3f, ybox = 0.2f, xmax = 1.0f, ymax = 0.5f;
  std::int16_t nsub = 1, nxl = 0, nyl = 0, ntri = 0;
  std::vector<std::int16_t> subkind = std::vector<std::int16_t>(91, 1);
  std::vector<float> sublim = std::vector<float>(4 * 91, 0.0f);
  std::vector<float> xl = std::vector<float>(101, 0.0f);
  std::vector<float> yl = std::vector<float>(101, 0.0f);

  std::int32_t nnode = -1;
  std::int16_t ix = -1, iy = -1;
  std::vector<float> table = std::vector<float>(3 * kRows, kUntouched);

  void region(int k, float x0, float y0, float x1, float y1) {
    sublim[4 * (k - 1) + 0] = x0;
    sublim[4 * (k - 1) + 1] = y0;
    sublim[4 * (k - 1) + 2] = x1;
    sublim[4 * (k - 1) + 3] = y1;
  }
  void xlines(std::vector<float> v) {
    nxl = static_cast<std::int16_t>(v.size());
    for (size_t i = 0; i < v.size(); ++i) xl[i] = v[i];
  }
  void ylines(std::vector<float> v) {
    nyl = static_cast<std::int16_t>(v.size());
    for (size_t i = 0; i < v.size(); ++i) yl[i] = v[i];
  }
  void run() {
    ORN_MESH(&nnode, table.data(), &iaxi, &xbox, &ybox, &xmax, &ymax, &nsub, &nxl, &nyl, &ntri, subkind.data(),
             sublim.data(), xl.data(), yl.data(), &ix, &iy);
  }
  // Row n (1-based) of the node table.
  float number(int n) const { return table[n - 1]; }
  float x(int n) const { return table[kRows + n - 1]; }
  float y(int n) const { return table[2 * kRows + n - 1]; }
  // The lines, read back from the table: x-line i is node (i-1)*IY+1,
  // y-line j is node j.
  std::vector<float> xline_list() const {
    std::vector<float> v;
    for (int i = 1; i <= ix; ++i) v.push_back(x((i - 1) * iy + 1));
    return v;
  }
  std::vector<float> yline_list() const {
    std::vector<float> v;
    for (int j = 1; j <= iy; ++j) v.push_back(y(j));
    return v;
  }
  bool table_untouched() const {
    for (float v : table)
      if (!(v == kUntouched)) return false;
    return true;
  }
};

}  // namespace orn_mesh_test
