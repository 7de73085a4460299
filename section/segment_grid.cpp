// SEGMENT_GRID: the material numbers of the regions, the region of every
// cell between the mesh lines, and one segment material-index grid for a
// region selection, with its block in "flamma.res".
#include <cstring>

#include "thermal/flamma_state.h"

namespace flamma {

using resistance::curve_index;
using textrec::Format;
using textrec::Role;
using textrec::span;

namespace {

const Format kBanner(
    "(34('* '),/,'*',65X,'*',/,'*',12X,'MECHANICAL ANALYSIS OF COMPOSITE SECTIONS',12X,'*',/,'*',25X,"
    "'EXPOSED TO FIRE',25X,'*',/,'*',65X,'*',/,'*',17X,' ',17X,'*',/,'*',65X,'*',/,34('* '),3(/))");
const Format kXLinesHeading("(/,/,'Coordinates of X lines',/)");
const Format kYLinesHeading("(/,/,'Coordinates of Y lines',/)");
const Format kLineCoordinates("(5(F8.5,2X))");
const Format kResistancesHeading(
    "(/,/,'MATERIAL RESISTANCES AT ROOM TEMPERATURE  ',/,'  - Material number :',2X,'In compression',3X,"
    "'In tension',/,28X,'(mPa)',10X,'(mPa)',/)");
const Format kResistance("(9X,I2,6X,2(6X,F10.5))");
const Format kFullHeading("(/,'MATERIAL INDEX OF THE SEGMENTS',/,'( Full section )',/)");
const Format kFullRow("(2X,40(I2,1X))");

constexpr float kBorderTolerance = -1.0E-6f;

bool same_name(const char (&a)[kNameLength], const char (&b)[kNameLength]) {
  return std::memcmp(a, b, kNameLength) == 0;
}

bool is_marker(const char (&name)[kNameLength]) { return std::memcmp(name, kNonStructural, kNameLength) == 0; }

// A limit minus a line coordinate (or the reverse), stored as a 32-bit real,
// is at least the tolerance; a difference that is not a number is not.
bool within(float limit_side, float inner_side) {
  const float d = static_cast<float>(static_cast<double>(limit_side) - static_cast<double>(inner_side));
  return d >= kBorderTolerance;
}

// The region of cell (i, j): the first subregion 2..NSUB whose rectangle
// holds it, else region 1.
std::int32_t cell_region(const MechanicalLines& m, int i, int j, std::int32_t NSUB) {
  for (int k = 2; k <= NSUB; ++k) {
    if (within(m.XMAXM[k], m.XMECH[i]) && within(m.YMAXM[k], m.YMECH[j]) && within(m.XMECH[i - 1], m.XMINM[k]) &&
        within(m.YMECH[j - 1], m.YMINM[k]))
      return k;
  }
  return 1;
}

bool selected(std::int32_t r, std::int32_t NSEL, const std::int32_t* SEL) {
  for (int n = 0; n < NSEL; ++n)
    if (SEL[n] == r) return true;
  return false;
}

}  // namespace

void SEGMENT_GRID(FlammaState& s, std::int32_t IX, std::int32_t IY, std::int32_t* MATNO, std::int32_t& NMAT,
                  std::int32_t* CELLMAT, std::int16_t* SEG_INDEX, std::int32_t NSUB, std::int32_t NSEL,
                  const std::int32_t* SEL, const char (*MAPNAME)[kNameLength]) {
  textrec::FileTable& f = s.files;
  const MechanicalLines& m = s.mech;

  // Material numbers by the whole mapped name; region 1 is material 1.
  MATNO[0] = 1;
  NMAT = 1;
  for (int k = 2; k <= NSUB; ++k) {
    int earlier = 0;
    for (int r = 1; r < k && earlier == 0; ++r)
      if (same_name(MAPNAME[r - 1], MAPNAME[k - 1])) earlier = r;
    if (is_marker(MAPNAME[k - 1]))
      MATNO[k - 1] = 0;
    else if (earlier != 0)
      MATNO[k - 1] = MATNO[earlier - 1];
    else
      MATNO[k - 1] = ++NMAT;
  }

  RDATA1(s, NMAT, MAPNAME, NSUB, MATNO, NSEL, SEL);

  f.write(Role::Report, kBanner);
  f.write(Role::Report, kXLinesHeading);
  f.write(Role::Report, kLineCoordinates, span(m.XMECH, IX));
  f.write(Role::Report, kYLinesHeading);
  f.write(Role::Report, kLineCoordinates, span(m.YMECH, IY));

  // Every cell's region, its material, and the grid of the selection (both
  // in one sweep: the grid needs the cell's region, not only its material).
  const int nxc = IX - 1, nyc = IY - 1;
  for (int j = 1; j <= nyc; ++j) {
    for (int i = 1; i <= nxc; ++i) {
      const std::int32_t r = cell_region(m, i, j, NSUB);
      const int cell = (j - 1) * nxc + (i - 1);
      CELLMAT[cell] = MATNO[r - 1];
      SEG_INDEX[cell] = static_cast<std::int16_t>(selected(r, NSEL, SEL) ? MATNO[r - 1] : 0);
    }
  }

  f.write(Role::Report, kResistancesHeading);
  for (int mat = 1; mat <= NMAT; ++mat)
    f.write(Role::Report, kResistance, mat, s.curves.RROOM[curve_index(mat, 1)], s.curves.RROOM[curve_index(mat, 2)]);
  f.write(Role::Report, kFullHeading);
  for (int j = nyc; j >= 1; --j) f.write(Role::Report, kFullRow, span(CELLMAT + (j - 1) * nxc, nxc));
}

}  // namespace flamma
