// Loads DInput8.dll the way the program does, or with one way forced, from the folder it was
// started in, and says by its exit code which copy it got:
//
//   system_dll_probe product|flag|full-path|plain
//
// product is the program's own choice for this system, flag and full-path force one of the two
// ways (so the one the program does not take here is proven too), and plain is LoadLibraryA's
// default search, which finds a DLL planted beside the probe.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "dinput/win32/system_library.h"
#include "system_dll_probe.h"

namespace {

using DirectInput8CreateFn = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

constexpr GUID kIIDDirectInput8A = {
    0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};

HMODULE Load(std::string_view how) {
  using dinput::SystemSearch;
  if (how == "product")
    return dinput::LoadSystemLibrary("DInput8.dll", dinput::SystemSearchOfThisLoader());
  if (how == "flag") return dinput::LoadSystemLibrary("DInput8.dll", SystemSearch::LoaderFlag);
  if (how == "full-path") return dinput::LoadSystemLibrary("DInput8.dll", SystemSearch::FullPath);
  return LoadLibraryA("DInput8.dll");
}

bool FromSystemFolder(HMODULE library) {
  char loaded[MAX_PATH];
  char folder[MAX_PATH];
  const DWORD loadedLength = GetModuleFileNameA(library, loaded, MAX_PATH);
  const UINT folderLength = GetSystemDirectoryA(folder, MAX_PATH);
  if (loadedLength == 0 || loadedLength >= MAX_PATH || folderLength == 0 ||
      folderLength >= MAX_PATH)
    return false;
  std::printf("system_dll_probe: loaded %s\n", loaded);
  const std::string expected = std::string(folder) + "\\dinput8.dll";
  return lstrcmpiA(loaded, expected.c_str()) == 0;
}

// The real thing hands out a working IDirectInput8.
bool Creates(HMODULE library) {
  const auto create = reinterpret_cast<DirectInput8CreateFn>(
      reinterpret_cast<void*>(GetProcAddress(library, "DirectInput8Create")));
  if (!create) return false;
  IUnknown* directInput = nullptr;
  const HRESULT result = create(GetModuleHandleA(nullptr), 0x0800, kIIDDirectInput8A,
                                reinterpret_cast<LPVOID*>(&directInput), nullptr);
  if (FAILED(result) || !directInput) return false;
  directInput->Release();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view how = argc == 2 ? argv[1] : "";
  if (how != "product" && how != "flag" && how != "full-path" && how != "plain") {
    std::fprintf(stderr, "usage: system_dll_probe product|flag|full-path|plain\n");
    return e2e::kProbeUsage;
  }
  const HMODULE library = Load(how);
  if (!library) return e2e::kProbeNotLoaded;
  if (!FromSystemFolder(library)) return e2e::kProbeNotSystemCopy;
  return Creates(library) ? e2e::kProbeSystemCopy : e2e::kProbeCreateFailed;
}
