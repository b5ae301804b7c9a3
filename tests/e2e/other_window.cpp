#include "other_window.h"

#include "report.h"

namespace e2e {
namespace {

constexpr char kClassName[] = "VelmoE2eOtherWindow";

void RegisterOnce() {
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExA(&windowClass) != 0;
  }();
  if (!registered) throw TAbort("cannot register the class of the driver's window");
}

}  // namespace

TOtherWindow::TOtherWindow(const RECT& screen) {
  RegisterOnce();
  window_ = CreateWindowExA(0, kClassName, "Another application", WS_OVERLAPPEDWINDOW, screen.left,
                            screen.top, screen.right - screen.left, screen.bottom - screen.top,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window_) throw TAbort("cannot create the driver's window");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

TOtherWindow::~TOtherWindow() {
  DestroyWindow(window_);
}

}  // namespace e2e
