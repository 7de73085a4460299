// Everything NORVA_SECTION holds, in one place, and the routines of a
// SECTRES call. One instance per process; every call starts from the load
// state (start_from_load_state), so no call depends on an earlier one.
#pragma once

#include <cstdint>

#include "common/text_records.h"
#include "section/plastic_resistance.h"

namespace norva {

constexpr int kMaterials = resistance::kMaterials;
constexpr int kPoints = resistance::kPoints;
constexpr int kLines = resistance::kLines;
constexpr int kEchoLines = 42;  // x-lines and y-lines of the temperature echo

// The 19 arguments of SECTRES as the host passed them.
struct SectresArgs {
  const std::int16_t* FOLDER;
  const std::int16_t* NXC;
  const std::int16_t* NYC;
  const std::int16_t* SEG_INDEX;
  const float* TFIELD;
  float* RMPS;
  float* RMPSP;
  float* AXTF;
  float* AXCF;
  const std::int16_t* MODE;
  const float* TCOMP;
  const float* TTENS;
  const float* KCOMP;
  const float* KTENS;
  const float* RROOM;
  const std::int16_t* NCURVE;
  const float* XMECH;
  const float* YMECH;
  const float* FACTOR3;
};

// The section the core reads: copies of the host's curve set (factors of
// material 3 scaled by FACTOR3) and lines. Every call of SECTRES refreshes
// all of it (the echo copies the curve set, the "MSS" records the lines);
// nothing else carries over.
struct SectionCopies {
  float TCOMP[kMaterials * kPoints] = {};
  float TTENS[kMaterials * kPoints] = {};
  float KCOMP[kMaterials * kPoints] = {};
  float KTENS[kMaterials * kPoints] = {};
  float RROOM[kMaterials * kPoints] = {};  // (20, 20): columns 3..20 only echoed
  std::int16_t NCURVE[kMaterials * 2] = {};
  float XMECH[kLines] = {};
  float YMECH[kLines] = {};

  resistance::CurveTables tables() const { return {TCOMP, TTENS, KCOMP, KTENS, RROOM, NCURVE}; }
};

struct SectionState {
  textrec::FileTable files;     // "mixta.res" (the report role) during a call
  textrec::FolderText folder;   // set from FOLDER by every call
  SectionCopies copies;
};

SectionState& state();

// The first step of every call: the folder and the copies as a freshly
// loaded library has them (the file table is closed between calls).
void start_from_load_state(SectionState& s);

// Refuses arguments beyond the tables: counts, material numbers, point
// counts, lines that do not increase or are not finite; then the reals the
// evaluation would read that are not finite (temperatures of cells with a
// material, the curves of the materials in the grid, FACTOR3). Reads only
// the host's arrays.
void check_arguments(SectionState& s, const SectresArgs& a);
// Echoes the inputs to "mixta.res" and copies the curve set on the way.
void echo_inputs(SectionState& s, const SectresArgs& a);

}  // namespace norva
