// Loading a DLL of the system from the system folder only, on every Windows from XP on.
#pragma once

#include <windows.h>

namespace dinput {

// How a system DLL is reached. The loader's own system-folder search
// (LOAD_LIBRARY_SEARCH_SYSTEM32) exists from Windows 8 on, and on Vista and 7 only with the
// loader update of 2011; elsewhere the flag is refused with ERROR_INVALID_PARAMETER, so the DLL
// is named by its full path instead.
enum class SystemSearch { LoaderFlag, FullPath };

// The way this process's loader supports: kernel32 exports AddDllDirectory exactly where the
// flag is understood.
SystemSearch SystemSearchOfThisLoader();

// Loads `name` from the system folder, never from the program's folder or the current one;
// nullptr if it is not there or will not load.
HMODULE LoadSystemLibrary(const char* name, SystemSearch search);

}  // namespace dinput
