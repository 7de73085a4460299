// The radiation enclosure of every void, solved once per run: view factors
// of its wall segments by the crossed-strings rule (with the mirror images
// that stand for the part of the void beyond a symmetry axis), the exchange
// matrix of grey diffuse segments, and its reduction to the node exchange
// matrix that each increment applies.
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "thermal/flamma_state.h"

namespace flamma {

namespace {

// (i, j) of a matrix of leading dimension ld, 1-based.
template <class T>
struct Matrix {
  T* a;
  int ld;
  T& operator()(int i, int j) const { return a[(j - 1) * ld + (i - 1)]; }
};

struct Image {
  float sx, sy;
};

double distance(float xa, float ya, double xb, double yb) {
  const double dx = static_cast<double>(xa) - xb, dy = static_cast<double>(ya) - yb;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void VIEW_FACTORS(FlammaState& s, RealArray XN, RealArray YN, std::int32_t IV, float* F) {
  VoidState& vs = s.voids;
  const NodeGroups& ng = s.groups;
  const Matrix<float> f{F, vs.MAXVSEG};
  for (int k = 0; k < vs.MAXVSEG * vs.MAXVSEG; ++k) F[k] = 0.0f;
  VoidSegment seg[kMaxVoidSegments];
  const int ns = void_segments(s, IV, seg);
  float* area = vs.VWORK1;
  for (int l = 1; l <= ns; ++l) area[l - 1] = ng.GSEG[seg[l - 1].group][seg[l - 1].j];
  // The images of a pair, in this order: point mirror (both flags), mirror
  // about x = 0, mirror about y = 0, then the segment itself.
  Image images[4];
  int count = 0;
  const bool symx = vs.VSYMX[IV - 1], symy = vs.VSYMY[IV - 1];
  if (symx && symy) images[count++] = {-1.0f, -1.0f};
  if (symy) images[count++] = {-1.0f, 1.0f};
  if (symx) images[count++] = {1.0f, -1.0f};
  images[count++] = {1.0f, 1.0f};
  auto end = [&](int l, int which) { return ng.GNODE[seg[l - 1].group][seg[l - 1].j + which]; };
  for (int l = 1; l <= ns; ++l) {
    const std::int32_t a = end(l, 0), b = end(l, 1);
    for (int m = 1; m <= ns; ++m) {
      const std::int32_t c = end(m, 0), d = end(m, 1);
      for (int i = 0; i < count; ++i) {
        const Image& im = images[i];
        const bool direct = i == count - 1;
        // The direct view is taken once per pair, for both directions; a
        // segment does not see itself.
        if (direct && l >= m) continue;
        const double xc = im.sx * XN[c], yc = im.sy * YN[c], xd = im.sx * XN[d], yd = im.sy * YN[d];
        // Crossed strings minus uncrossed strings, halved; the absolute value
        // makes it independent of the segments' directions.
        const double crossed = distance(XN[a], YN[a], xd, yd) + distance(XN[b], YN[b], xc, yc);
        const double uncrossed = distance(XN[a], YN[a], xc, yc) + distance(XN[b], YN[b], xd, yd);
        const double q = 0.5 * std::fabs(crossed - uncrossed);
        f(l, m) = static_cast<float>(static_cast<double>(f(l, m)) + q / area[l - 1]);
        if (direct) f(m, l) = static_cast<float>(q / area[m - 1]);
      }
    }
  }
}

std::int32_t INVERT_MATRIX(float* A, std::int32_t N, std::int32_t LD) {
  const Matrix<float> a{A, LD};
  for (int k = 1; k <= N; ++k) {
    const double p = a(k, k);
    const float inverse = static_cast<float>(1.0 / p);
    if (p == 0.0 || !std::isfinite(p) || !std::isfinite(inverse)) return k;
    for (int j = 1; j <= N; ++j) a(k, j) = static_cast<float>(-a(k, j) / p);
    // Column by column: every entry off row and column k takes its own
    // update from the old column k, which is divided only afterwards.
    for (int j = 1; j <= N; ++j) {
      if (j == k) continue;
      const double akj = a(k, j);
      for (int i = 1; i <= N; ++i)
        if (i != k) a(i, j) = static_cast<float>(static_cast<double>(a(i, j)) + static_cast<double>(a(i, k)) * akj);
    }
    for (int i = 1; i <= N; ++i)
      if (i != k) a(i, k) = static_cast<float>(a(i, k) / p);
    a(k, k) = inverse;
  }
  return 0;
}

void MATRIX_PRODUCT(float* A, const float* B, std::int32_t N, std::int32_t LD, float* ROW) {
  const Matrix<float> a{A, LD};
  float row[kMaxVoidSegments];
  for (int i = 1; i <= N; ++i) {
    for (int k = 1; k <= N; ++k) row[k - 1] = a(i, k);
    for (int j = 1; j <= N; ++j) {
      const float* column = B + static_cast<std::ptrdiff_t>(j - 1) * LD;
      double sum = 0.0;
      for (int k = 1; k <= N; ++k) sum += static_cast<double>(row[k - 1]) * column[k - 1];
      ROW[j - 1] = static_cast<float>(sum);
    }
    for (int j = 1; j <= N; ++j) a(i, j) = ROW[j - 1];
  }
}

void VOID_NODE_MATRIX(const float* E, float* R, float* W, std::int32_t NV, std::int32_t NS, bool OPEN,
                      std::int32_t LD) {
  const Matrix<const float> e{E, LD};
  const Matrix<float> r{R, LD}, w{W, NV};
  auto sum = [](double x, double y) { return static_cast<float>(x + y); };
  auto quarter = [](double x, double y) { return static_cast<float>(0.25 * (x + y)); };
  // Rows: node k touches segments k-1 and k; the ends of an open contour
  // touch one segment, node 1 of a closed one segments NS and 1.
  for (int c = 1; c <= NS; ++c) {
    for (int k = 2; k <= NS; ++k) r(k, c) = sum(e(k - 1, c), e(k, c));
    if (OPEN) {
      r(1, c) = e(1, c);
      r(NV, c) = e(NS, c);
    } else {
      r(1, c) = sum(e(NS, c), e(1, c));
    }
  }
  // Columns the same way, each segment's temperature^4 the mean of its ends'.
  for (int row = 1; row <= NV; ++row) {
    for (int c = 2; c <= NS; ++c) w(row, c) = quarter(r(row, c - 1), r(row, c));
    if (OPEN) {
      w(row, 1) = quarter(r(row, 1), 0.0);
      w(row, NV) = quarter(r(row, NS), 0.0);
    } else {
      w(row, 1) = quarter(r(row, NS), r(row, 1));
    }
  }
}

void VOID_EXCHANGE_SETUP(FlammaState& s, RealArray XN, RealArray YN) {
  VoidState& vs = s.voids;
  const NodeGroups& ng = s.groups;
  const double sigma = s.initial.SIGMA;
  const Matrix<float> c{vs.VIEWF, vs.MAXVSEG}, b{vs.RADB, vs.MAXVSEG};
  for (int v = 1; v <= vs.NVOID; ++v) {
    const VoidSlice slice = void_slice(vs, v);
    const int ns = slice.ns;
    VIEW_FACTORS(s, XN, YN, v, vs.VIEWF);
    VoidSegment seg[kMaxVoidSegments];
    void_segments(s, v, seg);
    // B = sigma (F - I); C, the radiosity balance of grey segments, in the
    // place of F.
    for (int j = 1; j <= ns; ++j) {
      const double eps = ng.EMIS[seg[j - 1].group];
      const double area = vs.VWORK1[j - 1];
      for (int i = 1; i <= ns; ++i) {
        const double f = c(i, j);
        const double delta = i == j ? 1.0 : 0.0;
        b(i, j) = static_cast<float>(sigma * f - sigma * delta);
        c(i, j) = static_cast<float>((delta - (1.0 - eps) * f) / (eps * area));
      }
    }
    const std::int32_t k = INVERT_MATRIX(vs.VIEWF, ns, vs.MAXVSEG);
    if (k != 0) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "VOIDS: void %d: the radiation exchange cannot be solved: the pivot of segment %d is %.7g",
                    v, k, static_cast<double>(c(k, k)));
      textrec::refuse(s.files, text);
    }
    // E = C^-1 B: the net radiation into segment i is the sum over j of
    // E(i, j) theta(j)^4.
    MATRIX_PRODUCT(vs.VIEWF, vs.RADB, ns, vs.MAXVSEG, vs.VWORK1);
    VOID_NODE_MATRIX(vs.VIEWF, vs.RADB, vs.VEXCH + slice.exchange, slice.nv, ns, slice.open, vs.MAXVSEG);
  }
}

}  // namespace flamma
