#include "dinput/x11/direct_input.h"

#include <new>

#include "dinput/x11/interface_ids.h"
#include "dinput/x11/mouse_device.h"

namespace dinput::x11 {
namespace {

// Holds nothing of its own: every device has its own display connection.
class DirectInput final : public IDirectInput8A {
 public:
  explicit DirectInput(MouseMaker makeMouse) : makeMouse_(makeMouse) {}

  HRESULT DI_STDCALL QueryInterface(const GUID& iid, void** object) override {
    if (!object) return DIERR_INVALIDPARAM;
    if (iid == IID_IUnknown || iid == IID_IDirectInput8A) {
      AddRef();
      *object = static_cast<IDirectInput8A*>(this);
      return DI_OK;
    }
    *object = nullptr;
    return DIERR_NOINTERFACE;
  }
  ULONG DI_STDCALL AddRef() override { return ++references_; }
  ULONG DI_STDCALL Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT DI_STDCALL CreateDevice(const GUID& device, IDirectInputDevice8A** out,
                                  IUnknown* outer) override {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (outer) return DIERR_NOAGGREGATION;
    if (!(device == GUID_SysMouse)) return DIERR_DEVICENOTREG;
    return makeMouse_(out);
  }

 private:
  MouseMaker makeMouse_;
  // Starts at one for the reference DirectInput8Create hands out, which is why that function makes
  // no AddRef call.
  ULONG references_ = 1;
};

}  // namespace

HRESULT DI_STDCALL DirectInput8Create(InstanceHandle, DWORD version, const GUID& iid, void** out,
                                      IUnknown* outer) {
  return CreateDirectInput(version, iid, out, outer, &Mouse::Create);
}

HRESULT CreateDirectInput(DWORD version, const GUID& iid, void** out, IUnknown* outer,
                          MouseMaker makeMouse) {
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (version > DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  if (version < DIRECTINPUT_VERSION) return DIERR_BETADIRECTINPUTVERSION;
  if (outer) return DIERR_NOAGGREGATION;
  if (!(iid == IID_IDirectInput8A || iid == IID_IUnknown)) return DIERR_NOINTERFACE;
  DirectInput* directInput = new (std::nothrow) DirectInput(makeMouse);
  if (!directInput) return DIERR_OUTOFMEMORY;
  *out = static_cast<IDirectInput8A*>(directInput);
  return DI_OK;
}

}  // namespace dinput::x11
