// With FLTK 1.4 the mouse is read from the display FLTK opened: from the compositor's seat on
// Wayland, else from the X server, over a connection of its own, as with FLTK 1.3.
#include "dinput/runtime.h"

#include <FL/platform.H>

#include "dinput/wayland/direct_input.h"
#include "dinput/x11/direct_input.h"

namespace dinput {
namespace {

HRESULT DI_STDCALL DirectInput8Create(InstanceHandle instance, DWORD version, const GUID& iid,
                                      void** out, IUnknown* outer) {
  if (fl_wl_display()) return wayland::DirectInput8Create(instance, version, iid, out, outer);
  return x11::DirectInput8Create(instance, version, iid, out, outer);
}

}  // namespace

Runtime LoadRuntime() {
  return {&DirectInput8Create, nullptr};
}

}  // namespace dinput
