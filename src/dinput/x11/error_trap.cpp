#include "dinput/x11/error_trap.h"

namespace dinput::x11 {
namespace {

// Traps do not nest: every request of ours that can fail is made inside exactly one.
ErrorTrap* active = nullptr;

// Waits for the server's answer to everything sent so far. X answers in order: once the last
// request has had its reply, every error before it has come, and there is nothing to wait for.
void CatchUp(Display* display) {
  if (LastKnownRequestProcessed(display) != NextRequest(display) - 1) XSync(display, False);
}

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display), previousHandler_(nullptr) {
  // Errors of what was sent before belong to the handler that was in place.
  CatchUp(display_);
  active = this;
  previousHandler_ = XSetErrorHandler(&ErrorTrap::Record);
}

ErrorTrap::~ErrorTrap() {
  CatchUp(display_);
  XSetErrorHandler(previousHandler_);
  active = nullptr;
}

bool ErrorTrap::Failed() {
  CatchUp(display_);
  return failed_;
}

// Installed only while a trap is active. While it is, only its connection is read; should another
// one report an error all the same, it goes where that connection's errors always go.
int ErrorTrap::Record(Display* display, XErrorEvent* error) {
  if (display != active->display_) return active->previousHandler_(display, error);
  active->failed_ = true;
  return 0;
}

}  // namespace dinput::x11
