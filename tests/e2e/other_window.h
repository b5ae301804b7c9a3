// A window of the driver's own, which takes the activation away from the program as another
// application's would. It is served while the driver waits (see wait.h).
#pragma once

#include <windows.h>

namespace e2e {

class TOtherWindow {
 public:
  // Shown at this place of the screen, not yet active.
  explicit TOtherWindow(const RECT& screen);
  TOtherWindow(const TOtherWindow&) = delete;
  TOtherWindow& operator=(const TOtherWindow&) = delete;
  ~TOtherWindow();

  HWND Window() const { return window_; }

 private:
  HWND window_;
};

}  // namespace e2e
