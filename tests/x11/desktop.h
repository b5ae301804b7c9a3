// The tests' own X client: it makes the windows, moves the keyboard focus and injects real
// pointer input through XTest, the way a user's mouse and another application would.
#pragma once

// Before Xlib: its macros (None, Bool, Status) break GoogleTest's declarations.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "dinput/dinput8.h"

namespace x11_test {

class Desktop {
 public:
  // Opens a connection, makes two mapped top-level windows and focuses the form window.
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Display* display() const { return display_; }
  // Stands in for the program's window; `other` is another application's.
  Window form() const { return form_; }
  Window other() const { return other_; }
  // The form window as the program hands it to SetCooperativeLevel.
  dinput::WindowHandle FormHandle() const;

  // Each returns once the server has handled the input.
  void Move(int dx, int dy);
  // To a place on the screen, as a remote desktop's or an automation tool's input moves it.
  void MoveTo(int x, int y);
  // Through the server's own mouse device instead of XTest's pointer: a device that reports
  // movement alone.
  void MoveServerMouse(int dx, int dy);
  void Press(unsigned button);
  void Lift(unsigned button);
  void Click(unsigned button);
  void Focus(Window window);
  // Sends the form window a FocusOut or a LeaveNotify as another client can (XSendEvent), while
  // nothing of the kind has happened.
  void ForgeOnForm(int type);

  // A window inside `parent`, mapped.
  Window MakeChild(Window parent);
  // A top-level window that is not mapped.
  Window MakeUnmapped();

  // Where the pointer is on the screen.
  void PointerPosition(int& x, int& y);
  void WarpPointer(int x, int y);  // moves it without input, as a program may

  // Whether this client can take the pointer now; it keeps the grab when it could.
  bool TryGrab();
  void Ungrab();

  // The cursor the server shows: true if some pixel of it can be seen.
  bool CursorVisible();

  // The button presses the form window was sent since the last call.
  int ClicksOnForm();

 private:
  Window MakeWindow(Window parent, int x, bool mapped);
  void Sync();

  Display* display_;
  Window form_;
  Window other_;
};

}  // namespace x11_test
