// DirectInput 8 on Wayland: the entry point, whose object makes a mouse that reads the seat of
// the display FLTK opened.
#pragma once

#include "dinput/dinput8.h"

namespace dinput::wayland {

// As DInput8.dll's: version 0x0800, IID_IDirectInput8A, no aggregation.
HRESULT DI_STDCALL DirectInput8Create(InstanceHandle instance, DWORD version, const GUID& iid,
                                      void** out, IUnknown* outer);

}  // namespace dinput::wayland
