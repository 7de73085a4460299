// The thermal workspace: one static store of 32-bit words carved, per call,
// into the node and element arrays of the thermal run by computed offsets.
#pragma once

#include <cstdint>

#include "thermal/mesh_line_rule.h"

namespace flamma {

union Word {
  float r;
  std::int32_t i;
};

// 1-based views of workspace arrays, indexed as the formulas of the thermal
// run index them.
struct RealArray {
  Word* base;
  float& operator[](int n) const { return base[n - 1].r; }
};
struct IntArray {
  Word* base;
  std::int32_t& operator[](int n) const { return base[n - 1].i; }
};
// (rows, columns), first index fastest.
struct RealMatrix {
  Word* base;
  int rows;
  float& operator()(int m, int n) const { return base[(n - 1) * rows + (m - 1)].r; }
};
struct IntMatrix {
  Word* base;
  int rows;
  std::int32_t& operator()(int m, int n) const { return base[(n - 1) * rows + (m - 1)].i; }
  IntArray column(int n) const { return {base + (n - 1) * rows}; }  // (1..rows, n)
};

constexpr int kMaxLines = mesh::kMaxLines;

// Words a mesh of ix by iy lines needs: 19 node slots of NN words (NODEL
// takes four of them), the NB = iy+2 columns of the band matrix, and 10
// element slots of NE words.
constexpr long workspace_need(long ix, long iy) { return (iy + 20) * ix * iy + 10 * (ix - 1) * (iy - 1); }

// Sized so that every mesh up to 90 by 90 lines fits.
constexpr int kWorkspaceWords = static_cast<int>(workspace_need(kMaxLines, kMaxLines));

struct Workspace {
  Word store[kWorkspaceWords];
  // Start word (1-based) of node slots 1..19 (WSPTR[1..19]), of the element
  // part E0 (WSPTR[20]) and of element slots 1..6 (WSPTR[21..26]).
  int WSPTR[27];
  int NN = 0;
  int NE = 0;
  int NB = 0;

  void layout(int nn, int ne, int nb);

  Word* at(int word) { return &store[word - 1]; }
  Word* node_slot(int k) { return at(WSPTR[k]); }
  Word* element_slot(int k) { return at(WSPTR[20 + k]); }  // k = 0 is E0

  RealArray NODE_SPARE() { return {node_slot(1)}; }
  IntArray NADJ() { return {node_slot(2)}; }
  IntArray NODREG() { return {node_slot(3)}; }
  RealArray XN() { return {node_slot(4)}; }
  RealArray YN() { return {node_slot(5)}; }
  RealArray TNODE() { return {node_slot(6)}; }
  RealArray TMAX() { return {node_slot(7)}; }
  RealArray CNODE() { return {node_slot(8)}; }
  RealArray VNODE() { return {node_slot(9)}; }
  RealArray HNODE() { return {node_slot(10)}; }
  RealArray QCOND() { return {node_slot(11)}; }
  RealArray QEXT() { return {node_slot(12)}; }
  IntArray ICOUP() { return {node_slot(13)}; }
  RealArray DQDT() { return {node_slot(14)}; }
  IntMatrix NODEL() { return {node_slot(15), 4}; }
  RealMatrix BAND() { return {node_slot(19), NN}; }
  IntArray EREG() { return {element_slot(0)}; }
  RealArray EVOL() { return {element_slot(1)}; }
  IntMatrix ENOD() { return {element_slot(2), 4}; }
  RealMatrix ECOEF() { return {element_slot(6), 4}; }
};

}  // namespace flamma
