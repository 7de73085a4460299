// TABLE_INTERPOLATE: the one linear interpolation of the thermal run, used by
// the material tables, the fire table and the heat groups.
#pragma once

namespace flamma {

// Column col (1-based) of the tables x and y, leading dimension ld; all ld
// points of the column are searched. The segment is the one that ends at the
// first point k = 2..ld whose abscissa is greater than xv; below the first
// point the first segment is extended. When no point lies above xv, yv keeps
// the value it holds. A first segment of zero width (points 1 and 2 at the
// same abscissa, above xv) gives the ordinate of point 1 instead of dividing
// by zero; later segments always have width. Returns whether a segment was
// found (false: yv kept).
inline bool TABLE_INTERPOLATE(const float* x, const float* y, int ld, int col, float xv, float& yv) {
  const float* xc = x + (col - 1) * ld;
  const float* yc = y + (col - 1) * ld;
  for (int k = 1; k < ld; ++k) {
    if (xc[k] > xv) {
      const double width = static_cast<double>(xc[k]) - static_cast<double>(xc[k - 1]);
      if (width == 0.0) {
        yv = yc[k - 1];
        return true;
      }
      yv = static_cast<float>((static_cast<double>(yc[k]) - static_cast<double>(yc[k - 1])) / width *
                                  (static_cast<double>(xv) - static_cast<double>(xc[k - 1])) +
                              static_cast<double>(yc[k - 1]));
      return true;
    }
  }
  return false;
}

}  // namespace flamma
