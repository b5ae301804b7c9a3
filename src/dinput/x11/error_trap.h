// Catches the X errors of the requests made on one connection while it is in scope, so that a
// window that has gone away is a failed call instead of an error told to the user. Xlib's
// handler is process-wide: errors of other connections go on to the one in place before, which
// is put back afterwards.
#pragma once

#include <X11/Xlib.h>

namespace dinput::x11 {

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // Waits for the server to answer everything sent so far; true if any of it failed.
  bool Failed();

 private:
  static int Record(Display* display, XErrorEvent* error);

  Display* display_;
  int (*previousHandler_)(Display*, XErrorEvent*);
  bool failed_ = false;
};

}  // namespace dinput::x11
