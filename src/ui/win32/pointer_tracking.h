// Keeps the standard buttons from polling the pointer under Wine while it rests on them, without
// their hot look lagging behind it.
#pragma once

#include <windows.h>

namespace ui::win32 {

// The message loop calls these with every message it takes, before and after handling it.
void BeforeMessage(const MSG& message);
void AfterMessage(const MSG& message);

// The form says whether any of its timers is set.
void FormTicking(bool anyTimer);

}  // namespace ui::win32
