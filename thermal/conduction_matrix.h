// The conduction matrix K of the thermal run: symmetric, stored as its lower
// half band in BAND (NN rows, NB = IY+2 columns; BAND(i, NB) = K(i, i),
// BAND(i, NB-d) = K(i, i-d)), rebuilt from the element temperatures and
// multiplied with the node temperatures in every increment.
//
// A rectangle fills only columns 1, 2, 3, NB-1 and NB; triangles may couple
// nodes in a few more. The set of filled columns is fixed once the triangles
// are read: PREPARE_BAND finds it and clears the whole band once per run;
// after that the assembly clears and fills, and the product reads, only
// those columns, while every other column stays zero. The stored values and
// products are bit for bit those of the full band: a sum that leaves out
// exact zero terms of finite values is the same sum.
#pragma once

#include <cstdint>

#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxBandColumns = kMaxLines + 2;

// PREPARE_BAND writes the column set; the assembly keeps the conductivity it
// obtained last for a rectangle and for a triangle, the value an element
// takes when its table gives none (at or beyond its last point). Both
// conductivities carry over between increments (0 at the start of a call).
struct BandScratch {
  // Working sums of one increment, node n at [n]: the rows of K T, and the
  // positive off-diagonal entries of each row of K. (The doubles first, so
  // that the struct has no padding: every byte of it has a load value.)
  double row[kMaxLines * kMaxLines + 1] = {};
  double off_positive[kMaxLines * kMaxLines + 1] = {};
  int count = 0;                       // filled columns
  int column[kMaxBandColumns] = {};    // ascending, 1-based
  float rect_k = 0.0f;
  float triangle_k = 0.0f;
};

// Finds the columns the run's rectangles and triangles fill and clears the
// whole band.
void PREPARE_BAND(FlammaState& s, std::int32_t NN, std::int32_t NB, RealMatrix BAND);
// Clears the filled columns and assembles every rectangle that is not
// fictitious, then the triangles.
void ASSEMBLE_RECT(FlammaState& s, std::int32_t NN, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealMatrix ECOEF,
                   RealArray TNODE, RealArray TMAX, std::int32_t NB, RealMatrix BAND);
// Adds the triangles to the band.
void ASSEMBLE_TRIANGLES(FlammaState& s, RealArray TNODE, RealArray TMAX, RealMatrix BAND, std::int32_t NB);
// Y := K X (X and Y distinct). Y(i) is first the sum of the lower part and
// the diagonal, columns ascending, formed in double and stored; the upper
// part by symmetry, node distance ascending, is then added to it in double
// and the result stored again.
void BAND_TIMES_VECTOR(FlammaState& s, RealMatrix BAND, RealArray X, RealArray Y, std::int32_t NB, std::int32_t NN);
// The sum of the positive off-diagonal entries of each row of K, into the
// scratch: a row without any has only negative or no couplings.
void ROW_COUPLINGS(FlammaState& s, RealMatrix BAND, std::int32_t NB, std::int32_t NN);
// The sum of the absolute off-diagonal entries of row n of K.
double OFF_DIAGONAL_SUM(const FlammaState& s, RealMatrix BAND, std::int32_t n, std::int32_t NB, std::int32_t NN);

}  // namespace flamma
