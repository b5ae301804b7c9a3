// Keeps the standard buttons from polling the pointer under Wine while it rests on them, without
// their hot look lagging behind it.
#pragma once

#include <windows.h>

namespace ui::win32 {

// The message loop calls these with every message it takes, before and after handling it.
void BeforeMessage(const MSG& message);
void AfterMessage(const MSG& message);
// The form's window calls this for each tick of its timers, in whichever loop it comes.
void TimerTicked();

// The form's window tells of each timer it sets and kills. Ids beyond 31 are not counted, and so
// never taken for a tick to rely on.
void TimerSet(unsigned id);
void TimerKilled(unsigned id);

}  // namespace ui::win32
