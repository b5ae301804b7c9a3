#pragma once

#include "dinput/dinput8.h"

namespace dinput {

// Looks up the platform's DirectInput 8 once, at program start.
Runtime LoadRuntime();

}  // namespace dinput
