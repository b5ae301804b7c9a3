// The program-wide DirectInput references and the fixed records the mouse is opened with.
#pragma once

#include "dinput/com_ref.h"
#include "dinput/dinput8.h"

namespace velmo {

// A mouse device is open exactly when MouseDevice holds a reference. Both are released by
// ReleaseMouse, which the form calls as it goes.
extern dinput::ComRef<dinput::IDirectInput8A, dinput::Lifetime::Program> DirectInputObject;
extern dinput::ComRef<dinput::IDirectInputDevice8A, dinput::Lifetime::Program> MouseDevice;

// Relative X, Y and an optional wheel, then four buttons of which the last two are optional,
// in a 20-byte state record.
const dinput::DIDATAFORMAT& MouseDataFormat();

// Up to sixteen events between reads.
const dinput::DIPROPDWORD& MouseBufferSize();

dinput::DWORD CooperativeFlags(bool exclusive, bool foreground);

// Unacquires the mouse and releases both references; safe to repeat, and safe from anywhere the
// program may have to stop, since it needs nothing but the references themselves.
void ReleaseMouse();

}  // namespace velmo
