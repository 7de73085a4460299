// SEGMENT_GRID on lines and subregions set by hand: material numbers by
// the whole mapped name, cells on and just off a subregion's border,
// overlapping subregions, the selection, and its block in the report.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "thermal/flamma_state.h"

namespace flamma {
namespace {

std::vector<std::string> records_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = ss.str();
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(all.substr(at, end - at));
  return lines;
}

class SegmentGrid : public ::testing::Test {
 protected:
  FlammaState& s = state();
  test_support::TempFolder folder{"segment_grid_test"};
  char names[kGridRegions][kNameLength];
  std::int32_t matno[kGridRegions] = {}, cellmat[kGridCells] = {}, nmat = 0;
  std::int16_t grid[kGridCells] = {};

  void SetUp() override {
    const float strength[7] = {301, 302, 303, 304, 505, 36, 27};
    std::copy(strength, strength + 7, s.run.STRENGTH);
    std::memset(names, ' ', sizeof names);
  }
  void TearDown() override { s.files.close_all(); }

  void lines(std::vector<float> x, std::vector<float> y) {
    std::copy(x.begin(), x.end(), s.mech.XMECH);
    std::copy(y.begin(), y.end(), s.mech.YMECH);
  }
  void region(int r, const std::string& name, float xmin = 0, float ymin = 0, float xmax = 0, float ymax = 0) {
    std::memcpy(names[r - 1], name.data(), std::min<std::size_t>(name.size(), kNameLength));
    s.mech.XMINM[r] = xmin;
    s.mech.YMINM[r] = ymin;
    s.mech.XMAXM[r] = xmax;
    s.mech.YMAXM[r] = ymax;
  }
  std::vector<std::string> run(int ix, int iy, int nsub, std::vector<std::int32_t> sel) {
    const std::string path = folder.path("flamma.res");
    s.files.open(textrec::Role::Report, path);
    SEGMENT_GRID(s, ix, iy, matno, nmat, cellmat, grid, nsub, static_cast<std::int32_t>(sel.size()), sel.data(),
                 names);
    s.files.close(textrec::Role::Report);
    return records_of(path);
  }
};

// Four by two cells of 1 by 1. Region 2 ends 5.0E-7 short of cell 1's right
// edge and still holds it; region 3 starts 2.0E-6 right of cell 2's left
// edge and does not hold it, so cell 2 goes to region 4, which overlaps
// everything in row 1 but loses cells 1 and 3 to the lower numbers. Region 5
// reaches 2.0E-6 below row 2 and holds cell (4, 2); the rest of row 2 is
// region 1's.
TEST_F(SegmentGrid, CellRegionsMaterialNumbersAndSelection) {
  lines({0, 1, 2, 3, 4}, {0, 1, 2});
  region(1, "STEEL_BPT");
  region(2, "STEEL_WEB", 0, 0, 1.0f - 5.0e-7f, 1);
  region(3, kNonStructural, 1.0f + 2.0e-6f, 0, 3, 1);
  region(4, "STEEL_WEB", 0, 0, 4, 1.0f + 5.0e-7f);
  region(5, "STEEL_BPT", 3, 1.0f - 2.0e-6f, 4, 2);
  region(6, "CONCRETE_N", 10, 10, 11, 11);  // holds no cell
  const auto r = run(5, 3, 6, {4, 1, 9});

  // Same whole name, same number; region 1 is 1; the marker is 0 and takes
  // no number, so CONCRETE_N is the third.
  EXPECT_EQ(std::vector<std::int32_t>(matno, matno + 6), (std::vector<std::int32_t>{1, 2, 0, 2, 1, 3}));
  EXPECT_EQ(nmat, 3);
  EXPECT_EQ(std::vector<std::int32_t>(cellmat, cellmat + 8), (std::vector<std::int32_t>{2, 2, 0, 2, 1, 1, 1, 1}));
  // Regions 4 and 1 selected (9 names no region): the grid follows the
  // cell's region, not its material (cell 1 is material 2 of region 2).
  EXPECT_EQ(std::vector<std::int16_t>(grid, grid + 8), (std::vector<std::int16_t>{0, 2, 0, 2, 1, 1, 1, 0}));
  // The curve set of this selection: material 1 from region 1, 2 from region
  // 4, 3 outside it.
  EXPECT_EQ(s.curves.RROOM[resistance::curve_index(1, 1)], 301.0f);
  EXPECT_EQ(s.curves.RROOM[resistance::curve_index(2, 1)], 303.0f);
  EXPECT_EQ(s.curves.NCURVE[resistance::curve_index(3, 1)], 0);

  // The block after RDATA1's trace.
  const std::string stars = "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * ";
  const std::string side = "*" + std::string(65, ' ') + "*";
  const std::vector<std::string> block = {
      stars,
      side,
      "*" + std::string(12, ' ') + "MECHANICAL ANALYSIS OF COMPOSITE SECTIONS" + std::string(12, ' ') + "*",
      "*" + std::string(25, ' ') + "EXPOSED TO FIRE" + std::string(25, ' ') + "*",
      side,
      "*" + std::string(35, ' ') + "*",
      side,
      stars,
      "",
      "",
      "",
      "",
      "",
      "Coordinates of X lines",
      "",
      "  .00000   1.00000   2.00000   3.00000   4.00000",
      "",
      "",
      "Coordinates of Y lines",
      "",
      "  .00000   1.00000   2.00000",
      "",
      "",
      "MATERIAL RESISTANCES AT ROOM TEMPERATURE  ",
      "  - Material number :  In compression   In tension",
      std::string(28, ' ') + "(mPa)" + std::string(10, ' ') + "(mPa)",
      "",
      "          1             301.00000       301.00000",
      "          2             303.00000       303.00000",
      "          3                .00000          .00000",
      "",
      "MATERIAL INDEX OF THE SEGMENTS",
      "( Full section )",
      "",
      "   1  1  1  1",
      "   2  2  0  2",
  };
  const auto banner = std::find(r.begin(), r.end(), stars);
  ASSERT_NE(banner, r.end());
  EXPECT_EQ(std::vector<std::string>(banner, r.end()), block);
}

// A row of more than 40 cells continues on a second record.
TEST_F(SegmentGrid, FullSectionRowsOfMoreThanFortyCells) {
  std::vector<float> x;
  for (int i = 0; i <= 42; ++i) x.push_back(static_cast<float>(i));
  lines(x, {0, 1});
  region(1, "CONCRETE_N");
  region(2, "CONCRETE_L", 41, 0, 42, 1);
  const auto r = run(43, 2, 2, {2});
  std::string first = "  ";
  for (int i = 0; i < 40; ++i) first += " 1 ";
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[r.size() - 2], first.substr(0, first.size() - 1));
  EXPECT_EQ(r.back(), " 1  2");
  EXPECT_EQ(grid[41], 2);
  EXPECT_EQ(grid[40], 0);
}

}  // namespace
}  // namespace flamma
