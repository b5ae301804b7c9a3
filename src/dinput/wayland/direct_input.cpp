#include "dinput/wayland/direct_input.h"

#include "dinput/wayland/mouse_device.h"
#include "dinput/x11/direct_input.h"

namespace dinput::wayland {

HRESULT DI_STDCALL DirectInput8Create(InstanceHandle, DWORD version, const GUID& iid, void** out,
                                      IUnknown* outer) {
  return x11::CreateDirectInput(version, iid, out, outer, &Mouse::Create);
}

}  // namespace dinput::wayland
