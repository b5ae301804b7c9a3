#include "dinput/wayland/mouse_device.h"

#include <cstring>
#include <new>

#include "dinput/x11/interface_ids.h"

// After the DirectInput headers: X's, which FLTK's bring in, define a macro None.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/platform.H>

namespace dinput::wayland {
namespace {

constexpr DWORD kPeek = 1;  // DIGDD_PEEK: the events stay in the buffer

// The buttons FLTK's own pointer has seen pressed and not released, in X's numbering. That
// pointer has been the window's since it was shown; the device's own was made with the device,
// and knows of no press from before.
unsigned ButtonsTheWindowHolds() {
  constexpr struct {
    int flag;
    unsigned button;
  } kButtons[] = {
      {FL_BUTTON1, 1}, {FL_BUTTON2, 2}, {FL_BUTTON3, 3}, {FL_BUTTON4, 8}, {FL_BUTTON5, 9}};
  unsigned held = 0;
  for (const auto& [flag, button] : kButtons)
    if (Fl::event_state() & flag) held |= 1u << button;
  return held;
}

}  // namespace

HRESULT Mouse::Create(IDirectInputDevice8A** out) {
  std::unique_ptr<SeatInput> seat = SeatInput::Open(fl_wl_display());
  if (!seat) return DIERR_NOTFOUND;
  Mouse* mouse = new (std::nothrow) Mouse(std::move(seat));
  if (!mouse) return DIERR_OUTOFMEMORY;
  *out = mouse;
  return DI_OK;
}

Mouse::Mouse(std::unique_ptr<SeatInput> seat) : seat_(std::move(seat)) {}

// The lock goes with the seat. The cursor is left alone: the window may be gone by now.
Mouse::~Mouse() = default;

HRESULT Mouse::QueryInterface(const GUID& iid, void** object) {
  if (!object) return DIERR_INVALIDPARAM;
  if (iid == x11::IID_IUnknown || iid == x11::IID_IDirectInputDevice8A) {
    AddRef();
    *object = static_cast<IDirectInputDevice8A*>(this);
    return DI_OK;
  }
  *object = nullptr;
  return DIERR_NOINTERFACE;
}

ULONG Mouse::AddRef() {
  return ++references_;
}

ULONG Mouse::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT Mouse::SetProperty(const GUID* property, const DIPROPHEADER* header) {
  if (property != DIPROP_BUFFERSIZE) return DIERR_UNSUPPORTED;
  if (!header || header->dwSize != sizeof(DIPROPDWORD) ||
      header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwObj != 0 ||
      header->dwHow != DIPH_DEVICE)
    return DIERR_INVALIDPARAM;
  Drain();
  if (acquired_) return DIERR_ACQUIRED;
  DIPROPDWORD value;
  std::memcpy(&value, header, sizeof value);
  input_.Events().SetCapacity(value.dwData);
  return DI_OK;
}

HRESULT Mouse::Acquire() {
  Drain();
  if (acquired_) return DI_NOEFFECT;
  if (!hasFormat_) return DIERR_INVALIDPARAM;
  if (level_.exclusive) {
    // Asked once and kept: the compositor grants it whenever the window has the focus.
    seat_->Lock();
    if (!seat_->Locked()) seat_->Roundtrip();
  }
  if (level_.foreground && !seat_->HasFocus()) return DIERR_OTHERAPPHASPRIO;
  if (level_.exclusive && !seat_->Locked()) return DIERR_OTHERAPPHASPRIO;
  input_.Reset();
  const unsigned held = seat_->HeldButtons() | ButtonsTheWindowHolds();
  for (unsigned button = 1; button < 32; ++button)
    if (held & (1u << button)) input_.Held(button);
  acquired_ = true;
  inputLost_ = false;
  if (level_.exclusive) window_->cursor(FL_CURSOR_NONE);
  return DI_OK;
}

HRESULT Mouse::Unacquire() {
  inputLost_ = false;
  seat_->Unlock();
  if (!acquired_) return DI_NOEFFECT;
  Suspend();
  return DI_OK;
}

HRESULT Mouse::GetDeviceState(DWORD size, void* state) {
  if (!state) return DIERR_INVALIDPARAM;
  Drain();
  if (!acquired_) return NotAcquired();
  if (size != sizeof(DIMOUSESTATE2)) return DIERR_INVALIDPARAM;
  DIMOUSESTATE2 mouse{};
  input_.TakeState(mouse);
  std::memcpy(state, &mouse, sizeof mouse);
  return DI_OK;
}

HRESULT Mouse::GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* data, DWORD* inOut,
                             DWORD flags) {
  if (!inOut || objectDataSize != sizeof(DIDEVICEOBJECTDATA) || (flags & ~kPeek) != 0)
    return DIERR_INVALIDPARAM;
  x11::EventBuffer& events = input_.Events();
  if (events.Capacity() == 0) return DIERR_NOTBUFFERED;
  Drain();
  if (!acquired_) return NotAcquired();
  const bool overflowed = events.TakeOverflow();
  *inOut = events.Take(data, *inOut, (flags & kPeek) != 0);
  return overflowed ? DI_BUFFEROVERFLOW : DI_OK;
}

HRESULT Mouse::SetDataFormat(const DIDATAFORMAT* format) {
  if (!format) return DIERR_INVALIDPARAM;
  Drain();
  if (acquired_) return DIERR_ACQUIRED;
  if (!x11::IsMouseDataFormat(*format)) return DIERR_INVALIDPARAM;
  hasFormat_ = true;
  return DI_OK;
}

// The window handle of this platform is FLTK's reference to the shown window, which gives its
// surface.
HRESULT Mouse::SetCooperativeLevel(WindowHandle window, DWORD flags) {
  Drain();
  if (acquired_) return DIERR_ACQUIRED;
  x11::CooperativeLevel level;
  if (const HRESULT result = x11::ParseCooperativeLevel(flags, level); Failed(result))
    return result;
  auto* shown = static_cast<wld_window*>(window);
  Fl_Window* found = shown ? fl_wl_find(shown) : nullptr;
  if ((level.foreground || level.exclusive) && !found) return DIERR_INVALIDPARAM;
  if (level.exclusive && !seat_->CanLock()) return DIERR_UNSUPPORTED;
  seat_->Watch(found ? fl_wl_surface(shown) : nullptr, level.foreground);
  level_ = level;
  window_ = found;
  return DI_OK;
}

void Mouse::Drain() {
  const bool focusLost = seat_->Dispatch(acquired_ ? &input_ : nullptr);
  if (focusLost && acquired_ && level_.foreground) {
    Suspend();
    inputLost_ = true;
  }
}

void Mouse::Suspend() {
  if (level_.exclusive) window_->cursor(FL_CURSOR_DEFAULT);
  acquired_ = false;
}

HRESULT Mouse::NotAcquired() {
  if (!inputLost_) return DIERR_NOTACQUIRED;
  inputLost_ = false;
  return DIERR_INPUTLOST;
}

}  // namespace dinput::wayland
