// FLAMMACALC's closing steps: the curve set, strengths and grids echoed and
// handed to the host, and the closing resistance check at print time 11.
#pragma once

#include <cstdint>

namespace flamma {

struct FlammaState;

// The host's arguments 8 to 13: (20, 20) tables of curve-point
// temperatures and factors, (20, 2) reference strengths and point counts.
struct HostCurveSet {
  float* TCOMP;
  float* TTENS;
  float* KCOMP;
  float* KTENS;
  float* RROOM;
  std::int16_t* NCURVE;
};

// Copies the library's curve set into the host's arguments, material by
// material, writing its "MSS3" records and its rows to the report.
void RETURN_CURVE_SET(FlammaState& s, const HostCurveSet& host);
// The eight strengths the host passed, one free-form record each.
void ECHO_STRENGTH(FlammaState& s, const float* STRENGTH);
// A grid of (IX-1) by (IY-1) cells, top row first, 45 cells a record.
void ECHO_GRID(FlammaState& s, std::int32_t IX, std::int32_t IY, const std::int16_t* SEG_INDEX);
// The resistance of the field of print time 11: the axial resistances of
// the first grid, whose tension resistance over the square root of 3 is
// R_vshear, then the full evaluation of the third grid; the "AXTF=" and
// "RMPS=" records carry them times 1.0E6.
void CLOSING_CHECK(FlammaState& s, std::int32_t IX, std::int32_t IY, const std::int16_t* SEG_INDEX_1,
                   const std::int16_t* SEG_INDEX_3);

}  // namespace flamma
