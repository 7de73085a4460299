// ASSEMBLE_RECT, ASSEMBLE_TRIANGLES and BAND_TIMES_VECTOR on the columns of
// the band that the run's elements fill.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"

namespace flamma {

namespace {

constexpr double kThird = 0.33333334f;

inline void add(RealMatrix& band, int i, int j, double v) {
  float& b = band(i, j);
  b = static_cast<float>(static_cast<double>(b) + v);
}

inline double product(float a, float b) { return static_cast<double>(a) * static_cast<double>(b); }

// v when positive, else 0, exactly and without a branch.
inline double positive_part(float v) {
  const double x = v;
  return 0.5 * (x + std::fabs(x));
}

// Column c of the band, row i at [i - 1].
inline const Word* column_of(const RealMatrix& band, int c) { return band.base + (c - 1) * band.rows; }

}  // namespace

void PREPARE_BAND(FlammaState& s, std::int32_t NN, std::int32_t NB, RealMatrix BAND) {
  bool filled[kMaxBandColumns + 1] = {};
  for (int c : {1, 2, 3, NB - 1, NB}) filled[c] = true;
  const TriangleTable& tt = s.triangles;
  for (int t = 0; t < s.geometry.NTRI; ++t)
    for (int k = 0; k < 2; ++k) {
      const int d = std::abs(tt.TNOD[t][k] - tt.TNOD[t][2]);
      if (d > 0) filled[NB - d] = true;
    }
  BandScratch& b = s.band;
  b.count = 0;
  for (int c = 1; c <= NB; ++c)
    if (filled[c]) b.column[b.count++] = c;
  for (int j = 1; j <= NB; ++j)
    for (int i = 1; i <= NN; ++i) BAND(i, j) = 0.0f;
}

void ASSEMBLE_RECT(FlammaState& s, std::int32_t NN, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealMatrix ECOEF,
                   RealArray TNODE, RealArray TMAX, std::int32_t NB, RealMatrix BAND) {
  const BandScratch& b = s.band;
  for (int c = 0; c < b.count; ++c)
    for (int i = 1; i <= NN; ++i) BAND(i, b.column[c]) = 0.0f;
  const bool* fictitious = s.geometry.LFICT;
  float& k = s.band.rect_k;
  for (int e = 1; e <= NE; ++e) {
    const std::int32_t r = EREG[e];
    if (fictitious[r]) continue;
    const int n1 = ENOD(1, e), n2 = ENOD(2, e), n3 = ENOD(3, e), n4 = ENOD(4, e);
    ELEMENT_CONDUCTIVITY(s.materials, TNODE[n1], TNODE[n2], TNODE[n3], TNODE[n4], TMAX[n1], TMAX[n2], TMAX[n3],
                         TMAX[n4], r, k);
    const double c1 = product(ECOEF(1, e), k), c2 = product(ECOEF(2, e), k);
    const double c3 = product(ECOEF(3, e), k), c4 = product(ECOEF(4, e), k);
    add(BAND, n1, NB, c1);
    add(BAND, n2, NB, c1);
    add(BAND, n3, NB, c1);
    add(BAND, n4, NB, c1);
    add(BAND, n2, NB - 1, c2);
    add(BAND, n4, NB - 1, c2);
    add(BAND, n3, NB + n1 - n3, c3);
    add(BAND, n4, NB + n2 - n4, c3);
    add(BAND, n3, NB + n2 - n3, c4);
    add(BAND, n4, NB + n1 - n4, c4);
  }
  ASSEMBLE_TRIANGLES(s, TNODE, TMAX, BAND, NB);
}

void ASSEMBLE_TRIANGLES(FlammaState& s, RealArray TNODE, RealArray TMAX, RealMatrix BAND, std::int32_t NB) {
  const MaterialTable& mt = s.materials;
  const TriangleTable& tt = s.triangles;
  float& k = s.band.triangle_k;
  for (int t = 0; t < s.geometry.NTRI; ++t) {
    const std::int32_t r = tt.TREG[t];
    const int n1 = tt.TNOD[t][0], n2 = tt.TNOD[t][1], n3 = tt.TNOD[t][2];
    const RealArray& temp = mt.KCONST[r] ? TMAX : TNODE;
    const float mean =
        static_cast<float>((static_cast<double>(temp[n1]) + temp[n2] + temp[n3]) * kThird);
    TABLE_INTERPOLATE(&mt.TCOND[0][0], &mt.COND[0][0], kTablePoints, r, mean, k);
    const float ka = static_cast<float>(product(tt.TCOEF1[t], k));
    const float kb = static_cast<float>(product(tt.TCOEF2[t], k));
    add(BAND, n1, NB, kb);
    add(BAND, n2, NB, ka);
    add(BAND, n3, NB, static_cast<double>(kb) + static_cast<double>(ka));
    // The couplings with the right-angle corner, in the row of the higher node.
    const std::pair<int, float> legs[] = {{n1 - n3, kb}, {n2 - n3, ka}};
    for (const auto& [d, v] : legs) {
      if (d > 0) add(BAND, n3 + d, NB - d, -static_cast<double>(v));
      if (d < 0) add(BAND, n3, NB + d, -static_cast<double>(v));
    }
  }
}

// The rows are summed column by column, a pass over all rows for each
// filled column, so that each pass runs over contiguous storage; every row
// still receives its terms in the order of the row-by-row sum.
void BAND_TIMES_VECTOR(FlammaState& s, RealMatrix BAND, RealArray X, RealArray Y, std::int32_t NB, std::int32_t NN) {
  BandScratch& b = s.band;
  double* sum = b.row;
  for (int i = 1; i <= NN; ++i) sum[i] = 0.0;
  // Lower part and diagonal: column c couples row i with node i - (NB - c).
  for (int c = 0; c < b.count; ++c) {
    const int d = NB - b.column[c];
    const Word* col = column_of(BAND, b.column[c]);
    const Word* x = X.base;
    for (int i = 1 + d; i <= NN; ++i)
      sum[i] += static_cast<double>(col[i - 1].r) * static_cast<double>(x[i - 1 - d].r);
  }
  // Y(i) holds the lower part as a stored 32-bit value before the upper
  // part is added.
  for (int i = 1; i <= NN; ++i) sum[i] = static_cast<float>(sum[i]);
  // Upper part: row i takes entry (i + d, c) with node i + d.
  for (int c = b.count - 2; c >= 0; --c) {
    const int d = NB - b.column[c];
    const Word* col = column_of(BAND, b.column[c]);
    const Word* x = X.base;
    for (int i = 1; i + d <= NN; ++i)
      sum[i] += static_cast<double>(col[i + d - 1].r) * static_cast<double>(x[i + d - 1].r);
  }
  for (int i = 1; i <= NN; ++i) Y[i] = static_cast<float>(sum[i]);
}

void ROW_COUPLINGS(FlammaState& s, RealMatrix BAND, std::int32_t NB, std::int32_t NN) {
  BandScratch& b = s.band;
  double* positive = b.off_positive;
  for (int i = 1; i <= NN; ++i) positive[i] = 0.0;
  // Entry (i, c) couples rows i and i - d: a pass for each of the two.
  for (int c = 0; c + 1 < b.count; ++c) {
    const int d = NB - b.column[c];
    const Word* col = column_of(BAND, b.column[c]);
    for (int i = 1 + d; i <= NN; ++i) positive[i] += positive_part(col[i - 1].r);
    for (int i = 1; i + d <= NN; ++i) positive[i] += positive_part(col[i + d - 1].r);
  }
}

double OFF_DIAGONAL_SUM(const FlammaState& s, RealMatrix BAND, std::int32_t n, std::int32_t NB, std::int32_t NN) {
  const BandScratch& b = s.band;
  double sum = 0.0;
  for (int c = 0; c + 1 < b.count; ++c) {
    const int d = NB - b.column[c];
    if (n - d >= 1) sum += std::fabs(static_cast<double>(BAND(n, b.column[c])));
    if (n + d <= NN) sum += std::fabs(static_cast<double>(BAND(n + d, b.column[c])));
  }
  return sum;
}

}  // namespace flamma
