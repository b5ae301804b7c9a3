/*
 * Shows an ordinary overlapped window of the driver's process without activating it, and keeps it
 * for as long as the TOtherWindow object lives.
 */
#include "other_window.h"

#include "driver_window_class.h"
#include "report.h"

namespace e2e {
namespace {

constexpr char kClassName[] = "VelmoE2eOtherWindow";

}  // namespace

TOtherWindow::TOtherWindow(const RECT& screen) {
  RegisterDriverClass(kClassName, DefWindowProcA, COLOR_WINDOW);
  window_ = CreateWindowExA(0, kClassName, "Another application", WS_OVERLAPPEDWINDOW, screen.left,
                            screen.top, screen.right - screen.left, screen.bottom - screen.top,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window_) throw TAbort("cannot create the driver's window");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

TOtherWindow::~TOtherWindow() {
  // Windows lets only the thread that created a window destroy it, so the object must end on the
  // thread that made it.
  DestroyWindow(window_);
}

}  // namespace e2e
