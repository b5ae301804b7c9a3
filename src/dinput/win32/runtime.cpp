// DInput8.dll is loaded at run time rather than linked, so that the window still opens on a
// system without it and can say so when the mouse is asked for.
#include "dinput/runtime.h"

#include <windows.h>

#include "dinput/win32/system_library.h"

namespace dinput {

Runtime LoadRuntime() {
  Runtime runtime{nullptr, GetModuleHandleA(nullptr)};
  // Only the system's copy: a DLL of that name beside the program is not ours to load.
  // Kept loaded for the life of the process: the references it hands out live that long.
  if (HMODULE library = LoadSystemLibrary("DInput8.dll", SystemSearchOfThisLoader())) {
    runtime.create = reinterpret_cast<DirectInput8CreateFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "DirectInput8Create")));
  }
  return runtime;
}

}  // namespace dinput
