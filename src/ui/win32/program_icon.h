// The program's icon for its windows: the icon resource named MAINICON that the program carries
// (res/velmo.rc), loaded at the sizes the system asks for.
#pragma once

#include <windows.h>

namespace ui::win32 {

enum class TIconSize { Large, Small };

// Large for Alt+Tab, small for the taskbar. Shared with the system, so never destroyed; null
// when the program has no such resource, and the system then shows its own.
HICON ProgramIcon(TIconSize size);

}  // namespace ui::win32
