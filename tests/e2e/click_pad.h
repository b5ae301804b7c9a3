// A window of the driver's own that takes clicks without taking the activation, served by a
// thread of its own.
//
// Under Wine the thread whose window is under the pointer turns each X event into a window
// message, and WM_TIMER comes only to a queue with nothing else waiting: a flood of clicks on the
// program's own window holds its poll timer back for as long as the program cannot keep up,
// which on a slow or busy machine is the whole flood. Aimed at this pad, the clicks still reach
// the program's device, which reads the mouse and not its window messages, and the program's
// queue stays empty for its ticks.
#pragma once

#include <windows.h>

namespace e2e {

class TClickPad {
 public:
  // Shown at this place of the screen on top of every other window; the active window stays so.
  explicit TClickPad(const RECT& screen);
  TClickPad(const TClickPad&) = delete;
  TClickPad& operator=(const TClickPad&) = delete;
  ~TClickPad();

  HWND Window() const { return window_; }

 private:
  static DWORD WINAPI ServeThread(void* pad);
  void Serve();

  RECT screen_;
  HANDLE ready_ = nullptr;
  HANDLE thread_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace e2e
