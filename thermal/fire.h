// The fire: its description in the report, the ISO 834 and natural fire
// curves, a user table, and the fire temperature of each increment.
#pragma once

#include <cstdint>

namespace flamma {

struct FlammaState;

constexpr int kFireTypeLength = 50;
constexpr int kFireTablePairs = 150;  // pairs the user table holds
constexpr int kFireTableSearched = 50;  // pairs the lookup searches

// FTYPE is set by TIME_RUN; FDUR by each ISO case; FTC, FDUR, FTCD, NFT and
// the table by FIRE_INPUT for the other fire types; TFIRE by the fire
// temperature of every increment. TFPEAK and TFPEAKN, the highest heating
// temperatures of the run, are not reset within it: its cooling line starts
// from the highest heating value (every call starts them at 0).
struct FireState {
  char FTYPE[kFireTypeLength] = {};
  float FDUR = 0.0f;  // duration of the heating phase, h
  float FTC = 0.0f;   // time constant of the natural fire (50: hydrocarbon)
  float FTCD = 0.0f;  // FTC * FDUR
  std::int32_t NFT = 0;
  float FTIME[kFireTablePairs] = {};  // user table: time, h
  float FTEMP[kFireTablePairs] = {};  // user table: gas temperature, degC
  float TFIRE = 0.0f;                 // fire temperature of the current increment
  float TFPEAK = 0.0f;
  float TFPEAKN = 0.0f;
};

// Sets FTYPE (blank-padded).
void set_fire_type(FireState& fire, const char* text);

// Reads and echoes the description of the fire named by FTYPE; ENDCASES is
// 1 when FTYPE is blank (no further fire case), else 0.
void FIRE_INPUT(FlammaState& s, std::int32_t& ENDCASES);

// ISO 834 fire temperature at TIME (h), linear cooling after FDUR.
void ISO834_FIRE(FlammaState& s, float FDUR, float TIME, float& TFIRE);
// Natural fire temperature at TIME (h).
void NATURAL_FIRE(FlammaState& s, float FTC, float FDUR, float FTCD, float TIME, float& TFIRE);
// TFIRE at TIME by the fire type.
void FIRE_TEMPERATURE(FlammaState& s, float TIME);

}  // namespace flamma
