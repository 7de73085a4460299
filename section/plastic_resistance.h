// The plastic-resistance core: axial resistances and plastic moments of a
// heated composite section cut into cells by the mesh lines, at one
// temperature field. One source, compiled into FLAMMA and into
// NORVA_SECTION; each library hands it its own curve set, lines and report.
#pragma once

#include <cstdint>

#include "common/text_records.h"

namespace resistance {

// Integers of the core's arguments: 32-bit in FLAMMA, the host's 16-bit
// ones in NORVA_SECTION.
#if defined(NORVA_SECTION_BUILDING)
using CoreInt = std::int16_t;
#else
using CoreInt = std::int32_t;
#endif

constexpr int kMaterials = 20;         // material numbers 1..20: rows of the curve tables
constexpr int kPoints = 20;            // points per curve: columns of the curve tables
constexpr int kLines = 90;             // lines per direction; leading dimension of a temperature field
constexpr int kMaxCells = kLines - 1;  // cell columns or rows

// Element (m, p) of a (20, n) table of the curve set, 1-based, material first.
constexpr int curve_index(int m, int p) { return (p - 1) * kMaterials + (m - 1); }

// The reduction curve set as the core reads it: (material, point) tables of
// temperatures and factors, the reference strengths (material, curve: only
// columns 1 compression and 2 tension are read) and the point counts
// (material, curve), all with leading dimension 20.
struct CurveTables {
  const float* TCOMP;
  const float* TTENS;
  const float* KCOMP;
  const float* KTENS;
  const float* RROOM;
  const std::int16_t* NCURVE;
};

// Points of the evaluation at which a caller adds trace records of its own
// (SECTRES does); the core's own records do not depend on them.
class Trace {
 public:
  virtual void cell(float /*ft*/, float /*fc*/, CoreInt /*material*/) {}  // after a cell's two interpolations
  virtual void axial(float /*axtf*/, float /*axcf*/) {}                  // after AXTF and AXCF are stored
  virtual void stop_row() {}                                             // after each stop-row correction
  virtual void before_results() {}                                       // before the two result groups

 protected:
  ~Trace() = default;
};

// What the core reads besides its arguments and where it reports.
struct Setting {
  CurveTables curves;
  const float* XLINES;  // line coordinates, 90 entries each
  const float* YLINES;
  textrec::FileTable* files;  // the report its caller holds open
  textrec::Role role;
  Trace* trace = nullptr;
};

// MATRES: reduced strength F of material m (1..20) on curve k (1
// compression, any other value tension) at temperature T: the reference
// strength below the first point, 0 above the last or without points, else
// the reference strength times the factor interpolated linearly. On an
// interval of zero width at T, and at the point of a one-point curve, the
// factor of that point.
void MATRES(const CurveTables& set, const float& T, float& F, const CoreInt& m, const CoreInt& k);

// PLASTIC_RESISTANCE: AXTF and AXCF of the NXC by NYC cells of SEG_INDEX
// (cell (i, j) at (j-1)*NXC + i; 0 no material) at the node temperatures
// TFIELD (leading dimension 90); unless MODE is 1 also the positive and
// negative plastic moments RMPSP and RMPS, with both result groups written to
// the report. Expects NXC and NYC of 1..89, material numbers 0..20, point
// counts 0..20 and increasing lines: its callers check them.
void PLASTIC_RESISTANCE(const Setting& at, const CoreInt& NXC, const CoreInt& NYC, const std::int16_t* SEG_INDEX,
                        const float* TFIELD, float& RMPS, float& RMPSP, float& AXTF, float& AXCF,
                        const CoreInt& MODE);

}  // namespace resistance
