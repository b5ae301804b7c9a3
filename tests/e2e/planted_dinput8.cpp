// A DInput8.dll that is not the system's, to put beside a program: loading it is the fault.
#include <windows.h>

#include <cstring>

#include "planted_dll.h"

namespace {

// The mark goes into this DLL's own folder, which is the program's.
void LeaveMark(HMODULE self) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  char* slash = std::strrchr(path, '\\');
  if (!slash || (slash - path) + 1 + sizeof e2e::kPlantedDllMark > MAX_PATH) return;
  std::memcpy(slash + 1, e2e::kPlantedDllMark, sizeof e2e::kPlantedDllMark);
  const HANDLE mark = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    LeaveMark(self);
    TerminateProcess(GetCurrentProcess(), e2e::kPlantedDllExitCode);
  }
  return TRUE;
}

// The entry a program looks up, should it get this far.
extern "C" __declspec(dllexport) HRESULT WINAPI
    DirectInput8Create(HINSTANCE, DWORD, const void*, void**, void*) {
  TerminateProcess(GetCurrentProcess(), e2e::kPlantedDllExitCode);
  return E_FAIL;
}
