// The window classes of the driver's own windows.
#pragma once

#include <windows.h>

namespace e2e {

// Registers a class of the driver's module filled with a system colour (COLOR_...), unless it is
// registered already; throws TAbort if the system refuses it.
void RegisterDriverClass(const char* name, WNDPROC procedure, int systemColor);

}  // namespace e2e
