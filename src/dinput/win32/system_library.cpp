#include "dinput/win32/system_library.h"

#include <cstring>

namespace dinput {

SystemSearch SystemSearchOfThisLoader() {
  const HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
  const bool flagKnown = kernel32 && GetProcAddress(kernel32, "AddDllDirectory");
  return flagKnown ? SystemSearch::LoaderFlag : SystemSearch::FullPath;
}

HMODULE LoadSystemLibrary(const char* name, SystemSearch search) {
  if (search == SystemSearch::LoaderFlag)
    return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);

  char path[MAX_PATH];
  const UINT folderLength = GetSystemDirectoryA(path, MAX_PATH);
  const std::size_t nameLength = std::strlen(name);
  // A length of MAX_PATH or more is the size the folder would need: it did not fit.
  if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) return nullptr;
  path[folderLength] = '\\';
  std::memcpy(path + folderLength + 1, name, nameLength + 1);
  // With a full path, the DLLs it needs in turn are looked for beside it first, in the system
  // folder, rather than beside the program.
  return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace dinput
