// The system mouse as an IDirectInputDevice8A, read from the Wayland seat of the display FLTK
// opened. Reference counted as COM objects are; the last Release lets go of the seat.
//
// The exclusive hold is the compositor's pointer lock with the cursor hidden; it needs pointer
// constraints, without which the exclusive level is not offered (DIERR_UNSUPPORTED), and a lock
// the compositor has not granted (yet) leaves the device unacquired (DIERR_OTHERAPPHASPRIO), as
// another program's hold of the mouse does.
#pragma once

#include <memory>

#include "dinput/dinput8.h"
#include "dinput/wayland/seat_input.h"
#include "dinput/x11/mouse_format.h"
#include "dinput/x11/mouse_input.h"

class Fl_Window;

namespace dinput::wayland {

class Mouse final : public IDirectInputDevice8A {
 public:
  // DIERR_NOTFOUND when the compositor offers no seat or relative pointer to read from.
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
  explicit Mouse(std::unique_ptr<SeatInput> seat);
  ~Mouse();

  // Takes in what the queue holds; a lost focus unacquires a foreground device.
  void Drain();
  // Stops reading; the lock, when asked, stays asked.
  void Suspend();
  HRESULT NotAcquired();

  ULONG references_ = 1;
  std::unique_ptr<SeatInput> seat_;
  x11::CooperativeLevel level_;  // nonexclusive and in the background until set
  Fl_Window* window_ = nullptr;
  bool hasFormat_ = false;
  bool acquired_ = false;
  bool inputLost_ = false;
  x11::MouseInput input_;
};

}  // namespace dinput::wayland
