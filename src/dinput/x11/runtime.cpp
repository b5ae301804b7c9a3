// On Linux DirectInput is our own, over X11: always there, its connection opened per device.
#include "dinput/runtime.h"

#include "dinput/x11/direct_input.h"

namespace dinput {

Runtime LoadRuntime() {
  return {&x11::DirectInput8Create, nullptr};
}

}  // namespace dinput
