// DirectInput 8 on X11: the entry point and the object it creates, which makes the mouse.
#pragma once

#include "dinput/dinput8.h"

namespace dinput::x11 {

// As DInput8.dll's: version 0x0800, IID_IDirectInput8A, no aggregation. The instance handle
// is not needed here and may be null.
HRESULT DI_STDCALL DirectInput8Create(InstanceHandle instance, DWORD version, const GUID& iid,
                                      void** out, IUnknown* outer);

// The same checks and object for any source of ours: CreateDevice hands the system mouse to
// `makeMouse`, which fills the out reference or fails.
using MouseMaker = HRESULT (*)(IDirectInputDevice8A** out);
HRESULT CreateDirectInput(DWORD version, const GUID& iid, void** out, IUnknown* outer,
                          MouseMaker makeMouse);

}  // namespace dinput::x11
