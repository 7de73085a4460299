// TRIANGLE_INPUT: the TRIANGULAR ELEMENTS section, its echo, the triangles'
// conduction coefficients and their shares of the node volumes.
#include <cmath>
#include <cstdlib>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kHeading(
    "(/,/,' TRIANGULAR ELEMENTS',/,1X,19('*'),/,/,' NODES AND REGIONS OF TRIANGULAR ELEMENTS',/)");
const Format kTriangle("(3I5,I10)");

constexpr float kLeastLeg = 1.0E-7f;
constexpr float kThird = 0.33333334f;
constexpr float kSixth = 0.16666667f;

[[noreturn]] void refuse_triangle(FlammaState& s, int t, const std::string& why) {
  textrec::refuse(s.files, "TRIANGULAR ELEMENTS: triangle " + std::to_string(t) + " " + why);
}

// Corners within the mesh, the region within the regions, and the coupled
// corners close enough in node number for the conduction band.
void check_triangle(FlammaState& s, int t, const std::int32_t (&c)[3], std::int32_t r) {
  // The corners are checked first because the caller uses them as indices into XN, YN and VNODE
  // right after this function returns.
  const std::int32_t nn = s.lines.NN;
  for (int k = 0; k < 3; ++k)
    if (c[k] < 1 || c[k] > nn)
      refuse_triangle(s, t, "has corner " + std::to_string(k + 1) + " at node " + std::to_string(c[k]) +
                                ", outside 1.." + std::to_string(nn));
  const std::int32_t nsub = s.geometry.NSUB;
  if (r < 1 || r > nsub)
    refuse_triangle(s, t, "has region " + std::to_string(r) + ", outside 1.." + std::to_string(nsub));
  // The diagonal takes one of the NB band columns, which leaves NB - 1 for couplings. With NB = 6,
  // nodes 3 and 8 can be coupled, but 3 and 9 are refused.
  const std::int32_t reach = s.lines.NB - 1;
  // Only the legs 1-3 and 2-3 carry a conduction coefficient. Corners 1 and 2, the ends of the
  // hypotenuse, are not coupled, so their distance is not tested.
  for (int k = 0; k < 2; ++k) {
    const std::int32_t d = std::abs(c[k] - c[2]);
    if (d > reach)
      refuse_triangle(s, t, "has corners " + std::to_string(k + 1) + " and 3 at nodes " + std::to_string(c[k]) +
                                " and " + std::to_string(c[2]) + ", " + std::to_string(d) +
                                " node numbers apart; the conduction band holds at most " + std::to_string(reach));
  }
}

float leg(float a, float b) { return static_cast<float>(std::fabs(static_cast<double>(a) - static_cast<double>(b))); }

}  // namespace

void TRIANGLE_INPUT(FlammaState& s, RealArray XN, RealArray YN, RealArray VNODE, bool IAXI) {
  TriangleTable& tt = s.triangles;
  textrec::FileTable& f = s.files;
  const std::int32_t ntri = s.geometry.NTRI;
  // A count of zero leaves nothing in the report, not even the heading.
  if (ntri == 0) return;
  f.write(Role::Report, kHeading);
  if (ntri < 1) return;
  if (ntri > kMaxTriangles)
    textrec::refuse(f, "TRIANGULAR ELEMENTS: " + std::to_string(ntri) + " triangles (NTRI), at most " +
                           std::to_string(kMaxTriangles));

  // The shares are summed in VNODE from zero. NODAL_VOLUMES clears VNODE again and takes the
  // shares from VTRI, so it has to run after this routine.
  for (int n = 1; n <= s.lines.NN; ++n) VNODE[n] = 0.0f;
  for (int t = 1; t <= ntri; ++t) {
    std::int32_t c[3] = {0, 0, 0};
    std::int32_t r = 0;
    {
      const textrec::Reading reading(f, "TRIANGULAR ELEMENTS, triangle " + std::to_string(t));
      f.read(Role::Input, textrec::named("corner 1", c[0]), textrec::named("corner 2", c[1]),
             textrec::named("corner 3", c[2]), textrec::named("region", r));
    }
    // The echo comes before the check, so the report shows the numbers of a triangle that is then
    // refused.
    f.write(Role::Report, kTriangle, c[0], c[1], c[2], r);
    check_triangle(s, t, c, r);

    // Corners 1 and 2 are opposite ends of the hypotenuse, so their coordinate differences are the
    // lengths of the two legs.
    const float dx = leg(XN[c[0]], XN[c[1]]);
    const float dy = leg(YN[c[0]], YN[c[1]]);
    // In the axisymmetric case the factor is the mean x of the corners: x = 1, 1 and 4 give 2.
    // Otherwise it is the thickness of the region.
    const float factor = IAXI ? static_cast<float>((static_cast<double>(XN[c[2]]) + XN[c[1]] + XN[c[0]]) * kThird)
                              : s.materials.THICKNESS[r];
    // Corners 1 and 2 on one x-line or y-line: the coefficients would divide
    // by a leg of zero length.
    if (dx < kLeastLeg || dy < kLeastLeg)
      refuse_triangle(s, t, "has corners 1 and 2 at nodes " + std::to_string(c[0]) + " and " + std::to_string(c[1]) +
                                " on one mesh line; they must be the ends of the hypotenuse");

    // Each corner gets a third of the volume, which is half of dx * dy times the factor. Legs of
    // 0.3 and 0.2 with factor 1 give a share of 0.01.
    const float share = static_cast<float>(static_cast<double>(dy) * dx * factor * kSixth);
    for (int k = 0; k < 3; ++k)
      VNODE[c[k]] = static_cast<float>(static_cast<double>(VNODE[c[k]]) + static_cast<double>(share));
    // A leg's coefficient is half the factor times the other leg over its own length, so leg 2-3
    // must run along y and leg 1-3 along x. Legs dx = 0.3 and dy = 0.2 with factor 1 give 0.75
    // here and 0.333 below.
    tt.TCOEF1[t - 1] = static_cast<float>(static_cast<double>(dx) / dy * factor * 0.5);
    tt.TCOEF2[t - 1] = static_cast<float>(static_cast<double>(dy) / dx * factor * 0.5);
    for (int k = 0; k < 3; ++k) tt.TNOD[t - 1][k] = c[k];
    tt.TREG[t - 1] = r;
    // VTRI is overwritten with the running sum, not added to: shares of 0.01 and then 0.02 at one
    // node leave 0.03. That is why NODAL_VOLUMES adds it only once per node.
    for (int k = 0; k < 3; ++k) tt.VTRI[c[k]] = VNODE[c[k]];
  }
}

}  // namespace flamma
