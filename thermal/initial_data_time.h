// The sections fixed in the code rather than read from "flamma.dat": the
// INITIAL DATA (temperatures and radiation constants), the INITIAL NODAL
// VALUES and the TIME section derived from the host's analysis time.
#pragma once

#include <cstdint>

#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxPrintTimes = 150;  // entries of the print-time table
constexpr int kStoredPrints = 82;    // print times the temperature history holds
constexpr float kPerNodeMarker = -1000.0f;  // initial temperature that asks for per-node values

// Set by INIT_DATA on every call.
struct InitialData {
  float TINIT = 0.0f;  // initial temperature, degC (kPerNodeMarker: given per node)
  float TAMB = 0.0f;   // ambient temperature, degC
  float SIGMA = 0.0f;  // Stefan-Boltzmann constant
  float TABS = 0.0f;   // absolute temperature shift
  float TAMB4 = 0.0f;  // (TABS + TAMB)^4
};

// Set by TIME_INPUT on every call from DRE; PTIME entries after NPT hold 0
// (every call starts from the load state).
struct TimeControls {
  float TEND = 0.0f;   // maximum time of the run, h
  float DTMAX = 0.0f;  // maximum time increment, h
  float DTFAC = 0.0f;  // critical time increment factor
  std::int32_t NINCMAX = 0;  // maximum number of increments
  std::int32_t NUPD = 0;     // increments between rebuilds of the conduction matrix
  std::int32_t NPT = 0;      // number of print times
  float PTIME[kMaxPrintTimes] = {};  // print time k: PTIME[k-1], h
};

// Sets and echoes the INITIAL DATA.
void INIT_DATA(FlammaState& s);
// Per-node starting temperatures from the console, only when the initial
// temperature holds the marker (never with the fixed INITIAL DATA).
void INITIAL_VALUES_INPUT(FlammaState& s, std::int32_t IX, std::int32_t IY, RealArray TNODE);
// Sets and echoes the TIME section; refuses a DRE whose print times exceed
// the temperature history.
void TIME_INPUT(FlammaState& s);

// (a + b)^4 formed in double precision as a square squared, rounded once.
float fourth_power_of_sum(float a, float b);

}  // namespace flamma
