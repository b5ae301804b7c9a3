// The exit codes of system_dll_probe; a planted DLL that gets loaded ends it with its own.
#pragma once

namespace e2e {

enum TProbeExit {
  kProbeSystemCopy = 0,  // the system's DInput8.dll, and it creates an IDirectInput8
  kProbeUsage = 2,
  kProbeNotLoaded = 3,
  kProbeNotSystemCopy = 4,
  kProbeCreateFailed = 5,
};

}  // namespace e2e
