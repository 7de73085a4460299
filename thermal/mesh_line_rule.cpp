#include "thermal/mesh_line_rule.h"

#include <cmath>

namespace mesh {

LineStatus mesh_lines(const LineInput& in, bool check_listed_below_first, float* lines, int* count) {
  const double tol = in.tol;
  if (check_listed_below_first) {
    for (int i = 0; i < in.nlisted; ++i) {
      if (static_cast<double>(in.listed[i]) < static_cast<double>(in.first)) {
        *count = 0;
        return LineStatus::ListedBelowFirst;
      }
    }
  }
  lines[0] = in.first;
  for (int k = 1; k < kRuleLines; ++k) {
    const double prev = lines[k - 1];
    // The next line is the nearest of: one step on, the extent, and every
    // candidate more than the tolerance above the previous line.
    double next = static_cast<float>(prev + static_cast<double>(in.step));
    if (static_cast<double>(in.extent) < next) next = in.extent;
    auto consider = [&](float c) {
      if (static_cast<double>(c) - tol > prev && static_cast<double>(c) < next) next = c;
    };
    for (int i = 0; i < in.nlisted; ++i) consider(in.listed[i]);
    for (int r = 0; r < in.nregions; ++r) {
      consider(in.limits[4 * r + in.row_lo]);
      consider(in.limits[4 * r + in.row_hi]);
    }
    lines[k] = static_cast<float>(next);
    if (std::fabs(static_cast<double>(lines[k]) - static_cast<double>(in.extent)) < tol) {
      *count = k + 1;
      // A step of 0 or below, or a start at or beyond the extent, can end
      // the rule on lines that enclose no cell.
      for (int i = 1; i <= k; ++i) {
        if (!(static_cast<double>(lines[i]) > static_cast<double>(lines[i - 1]))) return LineStatus::NotIncreasing;
      }
      return LineStatus::Ok;
    }
  }
  *count = kRuleLines + 1;
  return LineStatus::NoEnd;
}

}  // namespace mesh
