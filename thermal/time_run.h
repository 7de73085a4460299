// The time run: explicit integration of the nodal heat balance from the
// initial temperature through the fire exposure to the maximum time, with
// the report at print times and the temperature history.
#pragma once

#include <cstdint>

#include "thermal/initial_data_time.h"
#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxNodeIterations = 100;  // secant steps of an interface node

// Written by TIME_RUN and the routines of the increment; every run sets them
// again except LIMNODE, which is 0 until an increment is limited (the time-0
// print shows it so).
struct RunValues {
  float TIME = 0.0f;   // h: the time the current increment reaches
  float DTIME = 0.0f;  // h: 0 for the first increment, then CRITICAL_STEP's choice
  std::int32_t NINC = 0;     // increments started in the case
  std::int32_t GOON = 0;     // 1 while the run goes on
  std::int32_t LIMNODE = 0;  // node that limited the last increment
  std::int32_t KPRINT = 0;   // next print time
  // Region r has had a homogeneous node at or beyond the last point of its
  // enthalpy table in this run (warned once).
  bool beyond_enthalpy[mesh::kMaxRegions + 1] = {};
};

// Node temperatures at the print times: T[k-1][j-1][i-1] is the node on
// x-line i and y-line j at print time k. Written by PRINT_STEP for the x-
// and y-lines and print times of the run; everything else holds 0, as every
// call starts with it.
struct TemperatureHistory {
  float T[kStoredPrints][kMaxLines][kMaxLines] = {};
};

// The fire case: start, increments until the run is complete, maxima report.
void TIME_RUN(FlammaState& s);
// Start values of a case: initial temperatures, highest temperatures, KPRINT.
void INIT_TEMPERATURES(FlammaState& s, std::int32_t NN, RealArray TNODE, RealArray TMAX, RealArray NODE_SPARE,
                       IntArray NODREG);
// Capacities and starting enthalpies at the initial temperatures.
void START_ENTHALPIES(FlammaState& s);
// One time increment, the hot path of the run.
void INCREMENT(FlammaState& s);
// New temperature of interface node n from its enthalpy by a secant
// iteration; ends the call when it does not converge.
void NODE_UPDATE(FlammaState& s, std::int32_t n, float& T, RealArray CNODE, RealArray HNODE, RealArray QEXT,
                 RealArray QCOND, float DTIME, IntMatrix NODEL, IntArray NADJ, IntArray EREG, RealArray EVOL,
                 std::int32_t ICOUP);
// The next time increment DTIME and its limiting node.
void CRITICAL_STEP(FlammaState& s, std::int32_t NN, RealArray CNODE, RealArray DQDT, IntArray NODREG, IntArray ICOUP,
                   RealMatrix BAND, std::int32_t NB);
// Clears GOON when the run is complete.
void STOP_TEST(FlammaState& s);

// The report at print times (also keeps TMAX) and the box of maxima.
void PRINT_STEP(FlammaState& s, std::int32_t IX, std::int32_t IY, std::int32_t NN, RealArray TNODE, RealArray TMAX,
                IntArray NODREG);
void PRINT_MAXIMA(FlammaState& s, std::int32_t IX, std::int32_t IY, std::int32_t NN, RealArray XN, RealArray YN,
                  RealArray TMAX);
// All print slices of x-lines 1..IX and y-lines 1..IY into the host's
// (90, 90, 82) array; the rest of it is left as the host had it.
void COPY_HISTORY(const FlammaState& s, std::int32_t IX, std::int32_t IY, float* THIST);

}  // namespace flamma
