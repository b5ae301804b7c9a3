#include "ui/win32/program_icon.h"

namespace ui::win32 {

// At the system's own sizes, which follow the screen's density, so that LoadImage picks the
// nearest image of the icon rather than shrinking the 32 px one.
HICON ProgramIcon(TIconSize size) {
  const bool small = size == TIconSize::Small;
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON,
                                       GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                       GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON),
                                       LR_SHARED));
}

}  // namespace ui::win32
