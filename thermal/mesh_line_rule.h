// The mesh-line rule: turns one direction of a geometry record into its
// lines. Compiled into FLAMMA and into ORN_MESH, each with its own tolerance.
#pragma once

namespace mesh {

constexpr int kRuleLines = 100;  // lines the rule can generate per direction
// Limits of a geometry record that both libraries refuse to exceed.
constexpr int kMaxListed = kRuleLines;  // specified lines per direction
constexpr int kMaxRegions = 90;         // regions, region 1 included
constexpr int kMaxLines = 90;           // lines per direction outside the rule

struct LineInput {
  float first = 0.0f;   // the first line
  float step = 0.0f;    // largest distance between neighbouring lines
  float extent = 0.0f;  // the last line lies at the extent or within tol below it
  float tol = 0.0f;     // line tolerance
  // Specified lines of the direction.
  const float* listed = nullptr;
  int nlisted = 0;
  // Region limits: columns of four values (XMIN, YMIN, XMAX, YMAX), one per
  // region 2, 3, ...; rows row_lo and row_hi (0-based) are candidates.
  const float* limits = nullptr;
  int nregions = 0;
  int row_lo = 0;
  int row_hi = 2;
};

// One direction of a geometry record: the x-lines take the XMIN and XMAX of
// each region as candidates, the y-lines its YMIN and YMAX.
inline LineInput direction(bool x, float first, float step, float extent, float tol, const float* listed,
                           int nlisted, const float* limits, int nregions) {
  LineInput in;
  in.first = first;
  in.step = step;
  in.extent = extent;
  in.tol = tol;
  in.listed = listed;
  in.nlisted = nlisted;
  in.limits = limits;
  in.nregions = nregions;
  in.row_lo = x ? 0 : 1;
  in.row_hi = x ? 2 : 3;
  return in;
}

enum class LineStatus {
  Ok,
  ListedBelowFirst,  // a specified line lies below the first line
  NoEnd,             // line 100 is still not within tol of the extent
  NotIncreasing,     // two lines equal or in falling order: cells without width
};

// Generates lines[0..*count) (lines has room for kRuleLines values).
// check_listed_below_first: refuse a specified line below the first line
// (the x-direction); the y-direction does not ask for it.
LineStatus mesh_lines(const LineInput& in, bool check_listed_below_first, float* lines, int* count);

}  // namespace mesh
