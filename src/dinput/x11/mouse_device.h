// The system mouse as an IDirectInputDevice8A, read from X11. Reference counted as COM
// objects are; the last Release closes its display connection.
#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "dinput/dinput8.h"
#include "dinput/x11/mouse_format.h"
#include "dinput/x11/mouse_input.h"
#include "dinput/x11/pointer_connection.h"

namespace dinput::x11 {

class Mouse final : public IDirectInputDevice8A {
 public:
  // DIERR_NOTFOUND when there is no display with XInput 2 to read from.
  static HRESULT Create(IDirectInputDevice8A** out);

  HRESULT DI_STDCALL QueryInterface(const GUID& iid, void** object) override;
  ULONG DI_STDCALL AddRef() override;
  ULONG DI_STDCALL Release() override;

  HRESULT DI_STDCALL SetProperty(const GUID* property, const DIPROPHEADER* header) override;
  HRESULT DI_STDCALL Acquire() override;
  HRESULT DI_STDCALL Unacquire() override;
  HRESULT DI_STDCALL GetDeviceState(DWORD size, void* state) override;
  HRESULT DI_STDCALL GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* data, DWORD* inOut,
                                   DWORD flags) override;
  HRESULT DI_STDCALL SetDataFormat(const DIDATAFORMAT* format) override;
  HRESULT DI_STDCALL SetCooperativeLevel(WindowHandle window, DWORD flags) override;

 private:
  explicit Mouse(std::unique_ptr<PointerConnection> connection);
  ~Mouse();

  // Takes in what the connection has queued; a lost focus unacquires the device.
  void Drain();
  // Gives back the grab and stops the raw input.
  void LetGo();
  // The answer of a read that finds the device not acquired.
  HRESULT NotAcquired();

  ULONG references_ = 1;
  std::unique_ptr<PointerConnection> connection_;
  CooperativeLevel level_;  // nonexclusive and in the background until set
  Window window_ = None;
  bool hasFormat_ = false;
  bool acquired_ = false;
  bool grabPending_ =
      false;  // acquired for exclusive use, waiting for our own window's grab to end
  bool inputLost_ = false;
  MouseInput input_;
};

}  // namespace dinput::x11
