// Another X client beside the program: a window that takes the focus, and the pointer grab and
// cursor as any client sees them.
#pragma once

#include <X11/Xlib.h>

namespace linux_e2e {

// A small window of the test's own, mapped at the top left where it covers none of the
// program's; the window manager gives a new window the focus.
class TOtherWindow {
 public:
  explicit TOtherWindow(Display* display);
  TOtherWindow(const TOtherWindow&) = delete;
  TOtherWindow& operator=(const TOtherWindow&) = delete;
  ~TOtherWindow();
  Window XWindow() const { return window_; }

 private:
  Display* display_;
  Window window_;
};

// True if a client could grab the pointer now (the grab is let go at once).
bool PointerGrabbable(Display* display);
// True if the cursor on the screen now shows no pixel at all.
bool CursorHidden(Display* display);
// The window that has the input focus.
Window FocusedWindow(Display* display);

}  // namespace linux_e2e
