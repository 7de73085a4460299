// The host's dialog that receives the solver's progress messages, for the
// tests: one per process, with one control (id 12) that records every
// message 9998 it receives.
//
// On Windows it is a real hidden window with a child control, reached through
// SendDlgItemMessageA as a host's dialog is (a display is needed: a virtual
// X server under Wine). Elsewhere the library takes a sender in place of the
// dialog message; the one installed here delivers, as the dialog call does,
// only to the control of this dialog: a message for any other window or
// control goes nowhere.
#pragma once

#include <cstdint>
#include <vector>

#include "norva_eigsol.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace eigsol_test {

struct Message {
  intptr_t dialog;
  int32_t control;
  uint32_t message;
  uintptr_t first;
  intptr_t second;
};

inline std::vector<Message>& messages() {
  static std::vector<Message> recorded;
  return recorded;
}

// The percentages the dialog received, in order.
inline std::vector<int> percentages() {
  std::vector<int> out;
  for (const auto& m : messages()) out.push_back(static_cast<int>(m.first));
  return out;
}

// Called for every message the control receives, after it is recorded.
using Observer = void (*)(const Message&);

class ProgressDialog {
 public:
  static constexpr int32_t kControl = 12;

  // The dialog of this process, created on first use.
  static ProgressDialog& instance() {
    static ProgressDialog dialog;
    return dialog;
  }

  // Arguments 19 and 20 of EIGSOLVE that name the control.
  int32_t handle() const { return handle_; }
  int32_t control() const { return kControl; }
  // A window handle that names no window.
  static int32_t no_window() { return 0; }

  // Clears the record and, where the library takes a sender, installs it.
  void attach(Observer observer = nullptr) {
    messages().clear();
    observer_() = observer;
#if !defined(_WIN32)
    EIGSOLVE_SET_SENDER(&deliver);
#endif
  }
  void detach() {
    observer_() = nullptr;
#if !defined(_WIN32)
    EIGSOLVE_SET_SENDER(nullptr);
#endif
  }

 private:
  static Observer& observer_() {
    static Observer o = nullptr;
    return o;
  }
  static void record(const Message& m) {
    if (m.message != NORVA_EIGSOL_PROGRESS_MESSAGE) return;
    messages().push_back(m);
    if (observer_() != nullptr) observer_()(m);
  }

#if defined(_WIN32)
  ProgressDialog() {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA dialog_class{};
    dialog_class.lpfnWndProc = ::DefWindowProcA;
    dialog_class.hInstance = instance;
    dialog_class.lpszClassName = "FlammaTestDialog";
    ::RegisterClassA(&dialog_class);
    WNDCLASSA control_class{};
    control_class.lpfnWndProc = &control_procedure;
    control_class.hInstance = instance;
    control_class.lpszClassName = "FlammaTestProgress";
    ::RegisterClassA(&control_class);
    // Not WS_VISIBLE: the window is never shown.
    window_ = ::CreateWindowExA(0, "FlammaTestDialog", "progress", WS_OVERLAPPEDWINDOW, 0, 0, 200, 80,
                                nullptr, nullptr, instance, nullptr);
    ::CreateWindowExA(0, "FlammaTestProgress", "", WS_CHILD, 10, 10, 150, 20, window_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(kControl)), instance, nullptr);
    // Window handles are 32-bit values on 32-bit and 64-bit Windows alike.
    handle_ = static_cast<int32_t>(reinterpret_cast<intptr_t>(window_));
  }
  ~ProgressDialog() {
    if (window_ != nullptr) ::DestroyWindow(window_);
  }
  static LRESULT CALLBACK control_procedure(HWND control, UINT message, WPARAM first, LPARAM second) {
    if (message == NORVA_EIGSOL_PROGRESS_MESSAGE) {
      record({reinterpret_cast<intptr_t>(::GetParent(control)), ::GetDlgCtrlID(control), message,
              static_cast<uintptr_t>(first), static_cast<intptr_t>(second)});
      return 0;
    }
    return ::DefWindowProcA(control, message, first, second);
  }
  HWND window_ = nullptr;
  int32_t handle_ = 0;
#else
  ProgressDialog() = default;
  static intptr_t deliver(intptr_t dialog, int32_t control, uint32_t message, uintptr_t first,
                          intptr_t second) {
    if (dialog != kHandle || control != kControl) return 0;
    record({dialog, control, message, first, second});
    return 0;
  }
  static constexpr int32_t kHandle = 4711;
  int32_t handle_ = kHandle;
#endif
};

}  // namespace eigsol_test
