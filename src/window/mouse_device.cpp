/*
 * Holds the shared DirectInput references and the constant records that describe the mouse to
 * DirectInput. The form creates the interface, then the device, and sets its data format,
 * cooperative level and, for buffered reads, buffer size before acquiring it. ReleaseMouse undoes
 * this in reverse.
 */
#include "window/mouse_device.h"

namespace velmo {

dinput::ComRef<dinput::IDirectInput8A, dinput::Lifetime::Program> DirectInputObject;
dinput::ComRef<dinput::IDirectInputDevice8A, dinput::Lifetime::Program> MouseDevice;

namespace {

using dinput::DIDFT_ANYAXIS;
using dinput::DIDFT_ANYBUTTON;
using dinput::DIDFT_OPTIONAL;
using dinput::DIMOFS_BUTTON0;

// Each entry ties a device object to its offset in the state record. The buttons name no GUID, so
// any button fits; an optional object may be missing without the format being refused.
constexpr dinput::DIOBJECTDATAFORMAT kMouseObjects[] = {
    {&dinput::GUID_XAxis, dinput::DIMOFS_X, DIDFT_ANYAXIS, 0},
    {&dinput::GUID_YAxis, dinput::DIMOFS_Y, DIDFT_ANYAXIS, 0},
    {&dinput::GUID_ZAxis, dinput::DIMOFS_Z, DIDFT_OPTIONAL | DIDFT_ANYAXIS, 0},
    {nullptr, DIMOFS_BUTTON0 + 0, DIDFT_ANYBUTTON, 0},
    {nullptr, DIMOFS_BUTTON0 + 1, DIDFT_ANYBUTTON, 0},
    {nullptr, DIMOFS_BUTTON0 + 2, DIDFT_OPTIONAL | DIDFT_ANYBUTTON, 0},
    {nullptr, DIMOFS_BUTTON0 + 3, DIDFT_OPTIONAL | DIDFT_ANYBUTTON, 0},
};

// The record sizes are taken from the records themselves: on 64-bit Windows the pointers in
// them make both larger, and DirectInput refuses a format whose sizes do not match.
constexpr dinput::DIDATAFORMAT kMouseDataFormat = {
    sizeof(dinput::DIDATAFORMAT),
    sizeof(dinput::DIOBJECTDATAFORMAT),
    dinput::DIDF_RELAXIS,
    sizeof(dinput::DIMOUSESTATE2),
    sizeof kMouseObjects / sizeof kMouseObjects[0],
    kMouseObjects,
};

// The property applies to the whole device, so the object field is 0.
constexpr dinput::DIPROPDWORD kMouseBufferSize = {
    {sizeof(dinput::DIPROPDWORD), sizeof(dinput::DIPROPHEADER), 0, dinput::DIPH_DEVICE},
    16,
};

}  // namespace

const dinput::DIDATAFORMAT& MouseDataFormat() {
  return kMouseDataFormat;
}
const dinput::DIPROPDWORD& MouseBufferSize() {
  return kMouseBufferSize;
}

void ReleaseMouse() {
  // Unacquiring needs the reference, so it comes before Reset; on a repeated call the test fails
  // and it is skipped.
  if (MouseDevice) MouseDevice->Unacquire();
  MouseDevice.Reset();
  DirectInputObject.Reset();
}

// Takes one flag from each pair, as SetCooperativeLevel requires. Exclusive with background is
// built like the rest and left for the system to refuse.
dinput::DWORD CooperativeFlags(bool exclusive, bool foreground) {
  return (exclusive ? dinput::DISCL_EXCLUSIVE : dinput::DISCL_NONEXCLUSIVE) |
         (foreground ? dinput::DISCL_FOREGROUND : dinput::DISCL_BACKGROUND);
}

}  // namespace velmo
