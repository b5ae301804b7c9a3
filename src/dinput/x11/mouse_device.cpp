/*
 * Carries out the device calls on top of a PointerConnection, which talks to the X server, and a
 * MouseInput, which keeps what was read. Calls that read, acquire or configure first run Drain,
 * which moves queued X events into input_ and may itself end the acquisition when the focus is
 * gone, so they test acquired_ only afterwards. A format must be accepted before Acquire succeeds.
 * Format, level and buffer size can change only while the device is not acquired.
 */
#include "dinput/x11/mouse_device.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "dinput/x11/interface_ids.h"

namespace dinput::x11 {
namespace {

constexpr DWORD kPeek = 1;  // DIGDD_PEEK: the events stay in the buffer

}  // namespace

HRESULT Mouse::Create(IDirectInputDevice8A** out) {
  std::unique_ptr<PointerConnection> connection = PointerConnection::Open();
  if (!connection) return DIERR_NOTFOUND;
  Mouse* mouse = new (std::nothrow) Mouse(std::move(connection));
  if (!mouse) return DIERR_OUTOFMEMORY;
  *out = mouse;
  return DI_OK;
}

Mouse::Mouse(std::unique_ptr<PointerConnection> connection) : connection_(std::move(connection)) {}

Mouse::~Mouse() {
  if (acquired_) LetGo();
}

HRESULT Mouse::QueryInterface(const GUID& iid, void** object) {
  if (!object) return DIERR_INVALIDPARAM;
  if (iid == IID_IUnknown || iid == IID_IDirectInputDevice8A) {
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
  // The count is copied out first, because references_ is gone once the object has deleted itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT Mouse::SetProperty(const GUID* property, const DIPROPHEADER* header) {
  // The property is told by the pointer's own value; no GUID is read through it.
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
  // AskFocus throws away older queued events, so a later Drain reports only focus changes that
  // came after this answer.
  if (level_.foreground && !connection_->AskFocus()) return DIERR_OTHERAPPHASPRIO;
  grabPending_ = false;
  if (level_.exclusive && !connection_->GrabPointer(window_)) {
    // A button held over the window: its press gave our own window the pointer, an implicit
    // grab that ends with the release, and then the pointer is the device's.
    const PointerConnection::PointerState pointer = connection_->Pointer(window_);
    if (!pointer.inside || pointer.buttons == 0) return DIERR_OTHERAPPHASPRIO;
    grabPending_ = true;
  }
  connection_->SelectRawInput(true);
  // Must come before the Held calls, or it would wipe the buttons they mark.
  input_.Reset();
  // Asked after the raw input is selected, so that no change of them falls in between.
  const unsigned held = connection_->Pointer(window_).buttons;
  // X numbers buttons from 1, so bit 0 is skipped. With held at 10, bits 1 and 3 are set and the
  // left and right buttons start as down.
  for (unsigned button = 1; button < 32; ++button)
    if (held & (1u << button)) input_.Held(button);
  // Set before the Drain below, which takes in input and acts on a lost focus only for an acquired
  // device.
  acquired_ = true;
  inputLost_ = false;
  // The focus may have gone since the answer, while the pointer was being taken.
  Drain();
  if (!acquired_) {
    // This call already reports the loss, so the next read answers DIERR_NOTACQUIRED rather than
    // DIERR_INPUTLOST.
    inputLost_ = false;
    return DIERR_OTHERAPPHASPRIO;
  }
  return DI_OK;
}

HRESULT Mouse::Unacquire() {
  inputLost_ = false;
  if (!acquired_) return DI_NOEFFECT;
  LetGo();
  return DI_OK;
}

HRESULT Mouse::GetDeviceState(DWORD size, void* state) {
  if (!state) return DIERR_INVALIDPARAM;
  Drain();
  if (!acquired_) return NotAcquired();
  // Checked before TakeState, which uses up the motion: a call with the wrong size loses none.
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
  EventBuffer& events = input_.Events();
  if (events.Capacity() == 0) return DIERR_NOTBUFFERED;
  Drain();
  if (!acquired_) return NotAcquired();
  const bool overflowed = events.TakeOverflow();
  *inOut = events.Take(data, *inOut, (flags & kPeek) != 0);
  return overflowed ? DI_BUFFEROVERFLOW : DI_OK;
}

// The format itself is not stored. Only one layout passes the check, so remembering that it was
// set is enough.
HRESULT Mouse::SetDataFormat(const DIDATAFORMAT* format) {
  if (!format) return DIERR_INVALIDPARAM;
  Drain();
  if (acquired_) return DIERR_ACQUIRED;
  if (!IsMouseDataFormat(*format)) return DIERR_INVALIDPARAM;
  hasFormat_ = true;
  return DI_OK;
}

HRESULT Mouse::SetCooperativeLevel(WindowHandle window, DWORD flags) {
  Drain();
  if (acquired_) return DIERR_ACQUIRED;
  CooperativeLevel level;
  if (const HRESULT result = ParseCooperativeLevel(flags, level); Failed(result)) return result;
  // The window handle of this platform is the X window id.
  const auto xid = static_cast<Window>(reinterpret_cast<std::uintptr_t>(window));
  // Only a foreground device needs the window: it follows that window's focus.
  const Window watched = level.foreground ? xid : None;
  if (level.foreground && xid == None) return DIERR_INVALIDPARAM;
  // level_ and window_ are assigned only after this succeeds, so a refused window leaves the
  // previous settings whole.
  if (!connection_->WatchFocus(watched)) return DIERR_INVALIDPARAM;
  level_ = level;
  window_ = xid;
  return DI_OK;
}

void Mouse::Drain() {
  // While not acquired the queue is still emptied, but its input is dropped.
  const bool focusLost = connection_->Drain(acquired_ ? &input_ : nullptr);
  if (focusLost && acquired_ && level_.foreground) {
    LetGo();
    inputLost_ = true;
  }
  // Each Drain tries a pending grab again, so it succeeds at some read after the button is
  // released.
  if (acquired_ && grabPending_ && connection_->GrabPointer(window_)) grabPending_ = false;
}

void Mouse::LetGo() {
  if (level_.exclusive) connection_->UngrabPointer();
  connection_->SelectRawInput(false);
  acquired_ = false;
}

// A loss is reported once: the first read after it gets DIERR_INPUTLOST, later ones
// DIERR_NOTACQUIRED until the device is acquired again.
HRESULT Mouse::NotAcquired() {
  if (!inputLost_) return DIERR_NOTACQUIRED;
  inputLost_ = false;
  return DIERR_INPUTLOST;
}

}  // namespace dinput::x11
