#include "dinput/x11/error_trap.h"

namespace dinput::x11 {
namespace {

// Traps do not nest: every request of ours that can fail is made inside exactly one.
ErrorTrap* active = nullptr;

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : display_(display), previousHandler_(nullptr) {
  // Errors of what was sent before belong to the handler that was in place.
  XSync(display_, False);
  active = this;
  previousHandler_ = XSetErrorHandler(&ErrorTrap::Record);
}

ErrorTrap::~ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previousHandler_);
  active = nullptr;
}

bool ErrorTrap::Failed() {
  XSync(display_, False);
  return failed_;
}

// Only the trapped connection is read while the trap is set, so every error seen is ours.
int ErrorTrap::Record(Display*, XErrorEvent*) {
  if (active) active->failed_ = true;
  return 0;
}

}  // namespace dinput::x11
