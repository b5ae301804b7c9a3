// What a DInput8.dll planted beside a program does when it is loaded: it leaves a mark beside
// itself and ends the process with a code no real run gives, so that no test can miss it.
#pragma once

#include <windows.h>

namespace e2e {

inline constexpr DWORD kPlantedDllExitCode = 0xBAD0D118;
inline constexpr char kPlantedDllMark[] = "planted-DInput8.dll-was-loaded";

}  // namespace e2e
