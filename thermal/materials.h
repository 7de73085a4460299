// The material table (one material per region, from the MATERIAL DATA
// section of "flamma.dat") and the material quantities of the thermal run:
// heat capacities, enthalpies, conductivities and internal heat.
#pragma once

#include <cstdint>

#include "thermal/mesh_line_rule.h"
#include "thermal/table_interpolate.h"
#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kTablePoints = 90;  // points of a material table
constexpr int kNameLength = 24;   // characters of a material name

// A table of kTablePoints points for each of the regions, point fastest:
// t[r-1][k-1] is point k of region r (the (point, region) layout that
// TABLE_INTERPOLATE searches by column).
using RegionTable = float[mesh::kMaxRegions][kTablePoints];

// Written by MATERIAL_INPUT, only for the regions and table points it reads;
// the points past the counts read and the thickness of fictitious regions
// hold 0 (every call starts from the load state). The lookups of the run
// search all points of a column, those past the count (0) included.
struct MaterialTable {
  char REGNAME[mesh::kMaxRegions + 1][kNameLength] = {};  // region r = 1..NSUB
  bool KCONST[mesh::kMaxRegions + 1] = {};  // conductivity at the highest temperatures reached
  float THICKNESS[mesh::kMaxRegions + 1] = {};
  bool LHEAT[mesh::kMaxRegions + 1] = {};  // the region generates heat
  RegionTable TCOND = {}, COND = {};       // conductivity table
  RegionTable TENTH = {}, ENTH = {};       // enthalpy per unit volume
  RegionTable ENTTEMP = {};                // secant column, for the report only
  RegionTable THEAT = {}, QHEAT = {};      // internally generated heat
  std::int32_t NTC = 0, NTE = 0, NQE = 0;  // counts of the region read last
  std::int32_t ENTH_POINTS[mesh::kMaxRegions + 1] = {};  // NTE of region r, for the run's warnings
  // The last value each of NODE_CAPACITIES, NODE_ENTHALPY and INTERNAL_HEAT
  // interpolated: what a lookup without result gives. Carried over between
  // increments (0 at the start of a call).
  float capacity_h = 0.0f;
  float enthalpy_h = 0.0f;
  float heat_q = 0.0f;
};

// Reads and echoes the MATERIAL DATA section for regions 1..NSUB.
void MATERIAL_INPUT(FlammaState& s, std::int32_t NSUB);

// Secant heat capacity CNODE of every node that is not fictitious, at its
// temperature TNODE (at 1.0E-7 when it is 0).
void NODE_CAPACITIES(FlammaState& s, std::int32_t NN, IntArray EREG, RealArray TNODE, RealArray EVOL,
                     IntMatrix NODEL, IntArray NADJ, RealArray CNODE, RealArray VNODE, IntArray NODREG);

// Adds to CSUM, over the NCOUNT rectangles ELIST[1..NCOUNT], the secant
// capacity of each rectangle's region at TV times its quarter volume. A TV of
// 0 is taken as 1.0E-7, as NODE_CAPACITIES takes it.
void NODE_ENTHALPY(MaterialTable& mt, std::int32_t NCOUNT, IntArray ELIST, IntArray EREG, RealArray EVOL, float TV,
                   float& CSUM);

// Conductivity K of a rectangle of region REG from its corner temperatures
// T1..T4, or from their highest temperatures M1..M4 when the region keeps its
// conductivity; K keeps its value when the table gives none. (Inline: the
// assembly asks for it for every rectangle in every increment.)
inline void ELEMENT_CONDUCTIVITY(const MaterialTable& mt, float T1, float T2, float T3, float T4, float M1, float M2,
                                 float M3, float M4, std::int32_t REG, float& K) {
  const double sum = mt.KCONST[REG] ? static_cast<double>(M1) + M2 + M3 + M4 : static_cast<double>(T1) + T2 + T3 + T4;
  const float mean = static_cast<float>(sum * 0.25);
  TABLE_INTERPOLATE(&mt.TCOND[0][0], &mt.COND[0][0], kTablePoints, REG, mean, K);
}

// Adds the heat generated inside the rectangles of heat-generating regions
// to QEXT of their corners, each corner at its own temperature.
void INTERNAL_HEAT(FlammaState& s, std::int32_t NE, IntArray EREG, IntMatrix ENOD, RealArray EVOL, RealArray TNODE,
                   RealArray QEXT);

// Advances the enthalpy H of a homogeneous node of region REG by the heat
// balance of the increment and reads its temperature T off the region's
// enthalpy curve. A node without volume keeps H and T. Returns false when H
// lies at or beyond the last point of the curve: T is then kept.
bool TEMP_FROM_ENTHALPY(const MaterialTable& mt, float& T, float V, float& H, float QIN, float QOUT, std::int32_t REG,
                        float DT);

}  // namespace flamma
