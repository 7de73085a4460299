// The mechanical model on the cells between the mesh lines: region names
// mapped to material numbers, the three segment material-index grids, the
// listing "cpth.res" and the resistance of the section at print times 1 to
// 11.
#pragma once

#include <cstdint>

#include "section/plastic_resistance.h"
#include "thermal/materials.h"

namespace flamma {

struct FlammaState;

constexpr int kGridRegions = 50;                       // regions of the composite-section part
constexpr int kGridCells = resistance::kLines * resistance::kLines;  // room for 89 by 89 cells
constexpr int kEvaluatedPrints = 11;                   // print times 1 to 11: 0 to 0.5 h

// The mapped name of a region that takes no part in the resistance.
constexpr char kNonStructural[kNameLength + 1] = "012345678901234567890123";

// Written by MIXTA_MAT and SEGMENT_GRID on every call, for the regions,
// selection entries and cells of that call; entries beyond them, and TFIELD
// beyond x-line IX and y-line IY, hold 0 (every call starts from the load
// state). The evaluation results are those of the last print time
// evaluated and are read by nothing else.
struct SegmentGrids {
  char MAPNAME[kGridRegions][kNameLength] = {};  // region r at [r-1]: its name, or the marker
  std::int32_t NNOTAIR = 0;                      // regions whose name does not begin with "AIR"
  std::int32_t MATNO[kGridRegions] = {};         // region r at [r-1]: material number, 0 for the marker
  std::int32_t NMAT = 0;                         // material numbers in use
  std::int32_t NSEL = 0;                         // region selection of the grid built last
  std::int32_t SEL[kGridRegions] = {};
  std::int32_t CELLMAT[kGridCells] = {};         // material of each cell's region, before the selection
  float TFIELD[kGridCells] = {};                 // (90, 90) field of the print time evaluated
  float RMPS = 0.0f, RMPSP = 0.0f, AXTF = 0.0f, AXCF = 0.0f;
};

// MIXTA_MAT: maps the region names, builds the three grids into the host's
// arrays (leading dimension IX-1), leaves the curve set of the third grid,
// writes "cpth.res" and evaluates the third grid at print times 1 to 11,
// whatever the analysis time. Refuses more than 50 regions (and, through
// RDATA1, more than 20 material numbers) before any grid is written. A
// listing that cannot be opened is reported in "flamma.res" and on stderr,
// and its records are skipped. SPARE is not read.
void MIXTA_MAT(FlammaState& s, std::int32_t NSUB, std::int16_t I_SEC, std::int16_t* SEG_INDEX_1,
               std::int16_t* SEG_INDEX_2, std::int16_t* SEG_INDEX_3, const void* SPARE);

// The field of print time k on x-lines 1..IX and y-lines 1..IY from the
// temperature history into the (90, 90) FIELD; the rest of FIELD is kept.
void COPY_SLICE(const FlammaState& s, int k, std::int32_t IX, std::int32_t IY, float* FIELD);

// SEGMENT_GRID: material numbers MATNO (region r at [r-1]) and their count
// NMAT from the mapped names, the curve set for the selection SEL(1..NSEL)
// (RDATA1), CELLMAT of every cell and SEG_INDEX: the cell's material where
// its region is selected, else 0. A cell belongs to the first subregion
// 2..NSUB whose rectangle holds it within 1.0E-6, else to region 1.
// Writes its block to "flamma.res". Expects NSUB of 1..50.
void SEGMENT_GRID(FlammaState& s, std::int32_t IX, std::int32_t IY, std::int32_t* MATNO, std::int32_t& NMAT,
                  std::int32_t* CELLMAT, std::int16_t* SEG_INDEX, std::int32_t NSUB, std::int32_t NSEL,
                  const std::int32_t* SEL, const char (*MAPNAME)[kNameLength]);

}  // namespace flamma
