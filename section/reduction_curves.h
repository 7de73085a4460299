// The reduction curve set of FLAMMA: reference strengths and reduction-factor
// curves of the steel and concrete kinds per material number, built by
// RDATA1 and read by the resistance core.
#pragma once

#include <cstdint>

#include "section/plastic_resistance.h"
#include "thermal/materials.h"

namespace flamma {

struct FlammaState;

constexpr int kCurveMaterials = resistance::kMaterials;
constexpr int kCurvePoints = resistance::kPoints;
constexpr int kBuiltInPoints = 13;  // points of every built-in curve

// Tables with the material number first (leading dimension 20), as the host
// receives them: TCOMP(m, p) at TCOMP[resistance::curve_index(m, p)].
struct ReductionCurveSet {
  float TCOMP[kCurveMaterials * kCurvePoints] = {};  // curve 1 (compression) point temperatures, °C
  float TTENS[kCurveMaterials * kCurvePoints] = {};  // curve 2 (tension) point temperatures
  float KCOMP[kCurveMaterials * kCurvePoints] = {};  // curve 1 reduction factors
  float KTENS[kCurveMaterials * kCurvePoints] = {};  // curve 2 reduction factors
  float RROOM[kCurveMaterials * 2] = {};             // reference strength (material, curve)
  std::int16_t NCURVE[kCurveMaterials * 2] = {};     // points of curve 1 and curve 2

  resistance::CurveTables tables() const { return {TCOMP, TTENS, KCOMP, KTENS, RROOM, NCURVE}; }
};

// RDATA1: clears the whole set, then for m = 1..NMAT gives material m the
// strengths and 13-point curves of the kind of the first region of the
// selection SEL(1..NSEL) that carries it (kind by the prefix of its mapped
// name); writes its trace records to the report. Region r is MAPNAME[r-1]
// and MATNO[r-1], r = 1..NSUB; selection entries outside 1..NSUB select
// nothing. Refuses NMAT above 20 (the rows of the set).
void RDATA1(FlammaState& s, std::int32_t NMAT, const char (*MAPNAME)[kNameLength], std::int32_t NSUB,
            const std::int32_t* MATNO, std::int32_t NSEL, const std::int32_t* SEL);

// The core's setting in FLAMMA: the library's curve set, the mechanical
// lines and the report "flamma.res".
resistance::Setting resistance_setting(FlammaState& s);

}  // namespace flamma
