// The progress message to the host's dialog control: the dialog message call
// of the Windows user interface, or elsewhere the sender the host installs.
#include <cstdint>

#include "eigensolver/progress.h"

#if defined(_WIN32)

extern "C" __declspec(dllimport) intptr_t __stdcall SendDlgItemMessageA(
    void* dialog, int control, unsigned int message, uintptr_t first, intptr_t second);

namespace eigsol {

void send_progress_message(int32_t pct) {
  // The handle is passed as a 32-bit integer; widen it with its sign.
  void* dialog = reinterpret_cast<void*>(static_cast<intptr_t>(solver_state.dialog));
  SendDlgItemMessageA(dialog, solver_state.control, NORVA_EIGSOL_PROGRESS_MESSAGE,
                      static_cast<uintptr_t>(static_cast<intptr_t>(pct)), 0);
}

}  // namespace eigsol

#else

namespace eigsol {

void send_progress_message(int32_t pct) {
  EIGSOLVE_SENDER sender = solver_state.sender;
  if (sender == nullptr) return;  // no dialog: the message goes nowhere
  sender(static_cast<intptr_t>(solver_state.dialog), solver_state.control,
         NORVA_EIGSOL_PROGRESS_MESSAGE, static_cast<uintptr_t>(static_cast<intptr_t>(pct)), 0);
}

}  // namespace eigsol

extern "C" NORVA_EIGSOL_API void NORVA_EIGSOL_CALL EIGSOLVE_SET_SENDER(EIGSOLVE_SENDER sender) {
  eigsol::solver_state.sender = sender;
}

#endif
