// Progress reporting of the solver: its state, the percentage of a loop
// position and the rule that decides what is sent.
#pragma once

#include <cstdint>

#include "norva_eigsol.h"

namespace eigsol {

struct SolverState {
  // Run context, set at the start of every EIGSOLVE call.
  int32_t dialog = 0;   // window handle of the host's dialog
  int32_t control = 0;  // id of the progress control
  char jobz = 'N';
  char range = 'A';
  // Last percentage sent; 0 when loaded and again right after 100.
  int32_t lastpct = 0;
#if !defined(_WIN32)
  // Host function that stands in for the dialog message call.
  EIGSOLVE_SENDER sender = nullptr;
#endif
};

extern SolverState solver_state;

// The first step of every EIGSOLVE call: the run context and the last
// percentage sent as a freshly loaded library has them, so that no call's
// messages depend on an earlier call (one that stopped in a host's sender,
// say). The host's sender stays installed.
void start_from_load_state();

// The percentage of position I of the loop I1..I2 within the range P1..P2.
int32_t percentage(const int32_t* i, const int32_t* i1, const int32_t* i2,
                   const int32_t* p1, const int32_t* p2);

// Sends PCT (clamped to 100 in place) when FLAG is 1 and it exceeds the last
// percentage sent or none is remembered. STATUS, NAME, I and N are labels of
// the place in the solver and are not used.
void exportinfo(const char* status, const char* name, const int32_t* i,
                const int32_t* n, const int32_t* flag, int32_t* pct);

// Whether exportinfo with FLAG 1 would send PCT now; nothing is sent and
// nothing changes.
bool would_send(int32_t pct);

// All eigenvalues with eigenvectors: the phases take the full-case ranges.
bool full_case();

// Reports PCT through exportinfo with FLAG 1.
void report(const char* name, int32_t pct);

// The platform operation: message 9998 with (PCT, 0) to the control of the
// run context, synchronously; the reply is not used.
void send_progress_message(int32_t pct);

}  // namespace eigsol
