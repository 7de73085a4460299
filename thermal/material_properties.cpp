// The material quantities that the time run asks for in every increment:
// capacities, enthalpies, conductivities, internal heat and the temperature
// of a homogeneous node from its enthalpy.
#include <cmath>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"

namespace flamma {

namespace {

constexpr float kNotZero = 1.0E-7f;  // stands for a temperature of exactly 0

inline const float* table(const RegionTable& t) { return &t[0][0]; }

// The absolute value keeps the capacity from going negative when enthalpy and temperature differ
// in sign. The division needs a tv other than 0, so both callers replace an exact 0 first.
inline double secant_capacity(float h, float tv) {
  return std::fabs(static_cast<double>(h) / static_cast<double>(tv));
}

}  // namespace

void NODE_CAPACITIES(FlammaState& s, std::int32_t NN, IntArray EREG, RealArray TNODE, RealArray EVOL,
                     IntMatrix NODEL, IntArray NADJ, RealArray CNODE, RealArray VNODE, IntArray NODREG) {
  MaterialTable& mt = s.materials;
  for (int n = 1; n <= NN; ++n) {
    const std::int32_t c = NODREG[n];
    // A fictitious node is passed over and its CNODE entry stays as it was.
    if (c < 0) continue;
    const float tv = TNODE[n] == 0.0f ? kNotZero : TNODE[n];
    if (c > 0) {
      // The value goes through mt.capacity_h, not a local, because a lookup without result must
      // leave the last interpolated value in place.
      TABLE_INTERPOLATE(table(mt.TENTH), table(mt.ENTH), kTablePoints, c, tv, mt.capacity_h);
      CNODE[n] = static_cast<float>(secant_capacity(mt.capacity_h, tv) * static_cast<double>(VNODE[n]));
    } else {
      // Region 0 marks a node whose rectangles may differ in material, so each contributes with
      // its own curve and volume instead of VNODE.
      float sum = 0.0f;
      NODE_ENTHALPY(mt, NADJ[n], NODEL.column(n), EREG, EVOL, tv, sum);
      CNODE[n] = sum;
    }
  }
}

void NODE_ENTHALPY(MaterialTable& mt, std::int32_t NCOUNT, IntArray ELIST, IntArray EREG, RealArray EVOL, float TV,
                   float& CSUM) {
  // NODE_UPDATE can arrive here with exactly 0, for instance when the new enthalpy is 0 and its
  // first estimate is h / c0.
  if (TV == 0.0f) TV = kNotZero;
  for (int j = 1; j <= NCOUNT; ++j) {
    const std::int32_t e = ELIST[j];
    TABLE_INTERPOLATE(table(mt.TENTH), table(mt.ENTH), kTablePoints, EREG[e], TV, mt.enthalpy_h);
    // CSUM is added to, never cleared, so the caller sets it to 0; NODE_UPDATE relies on this to
    // sum coupled nodes into one total.
    CSUM = static_cast<float>(static_cast<double>(CSUM) +
                              secant_capacity(mt.enthalpy_h, TV) * static_cast<double>(EVOL[e]));
  }
}

void INTERNAL_HEAT(FlammaState& s, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealArray EVOL, RealArray TNODE,
                   RealArray QEXT) {
  MaterialTable& mt = s.materials;
  for (int e = 1; e <= NE; ++e) {
    const std::int32_t r = EREG[e];
    if (!mt.LHEAT[r]) continue;
    for (int j = 1; j <= 4; ++j) {
      const std::int32_t n = ENOD(j, e);
      TABLE_INTERPOLATE(table(mt.THEAT), table(mt.QHEAT), kTablePoints, r, TNODE[n], mt.heat_q);
      // EVOL is a quarter volume, so the four corners together receive the heat of the whole
      // rectangle: with EVOL 2 and 10 at each corner, 20 goes to each and 80 in total. FLOW_STEP
      // clears QEXT, so heat added before it in an increment would be lost.
      QEXT[n] = static_cast<float>(static_cast<double>(QEXT[n]) +
                                   static_cast<double>(EVOL[e]) * static_cast<double>(mt.heat_q));
    }
  }
}

bool TEMP_FROM_ENTHALPY(const MaterialTable& mt, float& T, float V, float& H, float QIN, float QOUT, std::int32_t REG,
                        float DT) {
  // Leaving here also avoids the division by V below.
  if (V == 0.0f) return true;
  // H is per unit volume, hence the division: H 100, QIN 50, QOUT 30, DT 0.5 and V 2 give 105. The
  // new H is stored even when the lookup then fails.
  H = static_cast<float>(static_cast<double>(H) + (static_cast<double>(QIN) - static_cast<double>(QOUT)) *
                                                      static_cast<double>(DT) / static_cast<double>(V));
  // The two columns are swapped against the capacity lookups: enthalpy is searched and temperature
  // is read off.
  return TABLE_INTERPOLATE(table(mt.ENTH), table(mt.TENTH), kTablePoints, REG, H, T);
}

}  // namespace flamma
