// The mechanical model's lines and subregion limits, and the transfer file
// "mixta.RES" that describes the same geometry for the host.
#include <algorithm>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Role;
using textrec::span;

// Fills the lines and limits in s.mech that SEGMENT_GRID and resistance_setting read, so it has to
// run before them.
void MIXTA_TRANSFER(FlammaState& s, std::int32_t ix, std::int32_t iy, std::int32_t nsub_beyond_1) {
  textrec::FileTable& f = s.files;
  const GeometryRecord& g = s.geometry;
  MechanicalLines& mech = s.mech;
  // The argument leaves out region 1: a value of 3 means subregions 2 to 4.
  const std::int32_t nsub = nsub_beyond_1 + 1;

  f.write_free(Role::Report, s.run.folder.trimmed());
  f.open(Role::Transfer, s.run.folder.path("mixta.RES"));

  // Ends as the highest region not flagged in LFICT, or 1 if all subregions are flagged. With only
  // region 4 of 2 to 4 flagged it is 3.
  mech.LASTNF = 1;
  for (int k = 2; k <= nsub; ++k) {
    mech.XMINM[k] = g.SRDIAC[k][0];
    mech.YMINM[k] = g.SRDIAC[k][1];
    mech.XMAXM[k] = g.SRDIAC[k][2];
    mech.YMAXM[k] = g.SRDIAC[k][3];
    if (!g.LFICT[k]) mech.LASTNF = k;
  }

  mech.IX = ix;
  mech.IY = iy;
  // Lines are stored from element 0, whereas the limits above are indexed by the region number
  // itself.
  std::copy(s.lines.XLINE, s.lines.XLINE + ix, mech.XMECH);
  std::copy(s.lines.YLINE, s.lines.YLINE + iy, mech.YMECH);

  // Written after the loop because LASTNF is final only then.
  f.write_free(Role::Transfer, nsub_beyond_1, ix, iy, mech.LASTNF);
  for (int k = 2; k <= nsub; ++k) {
    f.write_free(Role::Transfer, "COOR");
    f.write_free(Role::Transfer, mech.XMINM[k], mech.YMINM[k], mech.XMAXM[k], mech.YMAXM[k]);
    f.write_free(Role::Transfer, "SRDIAC");
    f.write_free(Role::Transfer, span(g.SRDIAC[k], 4));
    f.write_free(Role::Transfer, "ELFICT");
    f.write_free(Role::Transfer, g.LFICT[k]);
  }
  f.write_free(Role::Transfer, span(mech.XMECH, ix));
  f.write_free(Role::Transfer, span(mech.YMECH, iy));
  f.close(Role::Transfer);
}

}  // namespace flamma
