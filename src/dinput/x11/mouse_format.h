// What the mouse accepts from SetDataFormat and SetCooperativeLevel: pure checks, apart from
// the X server.
#pragma once

#include "dinput/dinput8.h"

namespace dinput::x11 {

// The mouse format the program reads with: relative X, Y and Z at 0, 4 and 8, four buttons at
// 12 to 15, in a 20-byte record. It is the only one this mouse lays its data out in.
bool IsMouseDataFormat(const DIDATAFORMAT& format);

struct CooperativeLevel {
  bool exclusive = false;
  bool foreground = false;
};

// DI_OK with the level the flags ask for; DIERR_INVALIDPARAM unless they name exactly one
// level and one focus mode; DIERR_UNSUPPORTED for exclusive access in the background.
HRESULT ParseCooperativeLevel(DWORD flags, CooperativeLevel& level);

}  // namespace dinput::x11
