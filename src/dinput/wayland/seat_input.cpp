#include "dinput/wayland/seat_input.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"

namespace dinput::wayland {
namespace {

// The newest seat whose events the listeners below know: axis_value120 came with 8.
constexpr unsigned kSeatVersion = 9;
constexpr unsigned kFirstValue120Version = 8;
constexpr unsigned kFirstDiscreteVersion = 5;
constexpr unsigned kFirstReleaseVersion = 3;

// Linux's button codes (input-event-codes.h) as X numbers them, which the mouse's input takes:
// left, right, middle, side, extra.
unsigned XButton(unsigned code) {
  switch (code) {
    case 0x110:
      return 1;
    case 0x111:
      return 3;
    case 0x112:
      return 2;
    case 0x113:
      return 8;
    case 0x114:
      return 9;
    default:
      return 0;
  }
}

SeatInput& Self(void* data) {
  return *static_cast<SeatInput*>(data);
}

}  // namespace

// Every event of the versions bound has a function: libwayland calls whatever a listener holds.
struct SeatInput::Listeners {
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    SeatInput& self = Self(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self.seat_) {
      self.seatVersion_ = std::min(version, kSeatVersion);
      self.seat_ = static_cast<wl_seat*>(
          wl_registry_bind(registry, name, &wl_seat_interface, self.seatVersion_));
      wl_seat_add_listener(self.seat_, &kSeat, data);
    } else if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0 &&
               !self.relativeManager_) {
      self.relativeManager_ = static_cast<zwp_relative_pointer_manager_v1*>(
          wl_registry_bind(registry, name, &zwp_relative_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwp_pointer_constraints_v1_interface.name) == 0 &&
               !self.constraints_) {
      self.constraints_ = static_cast<zwp_pointer_constraints_v1*>(
          wl_registry_bind(registry, name, &zwp_pointer_constraints_v1_interface, 1));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}

  static void SeatCapabilities(void* data, wl_seat*, uint32_t capabilities) {
    Self(data).Capabilities(capabilities);
  }
  static void SeatName(void*, wl_seat*, const char*) {}

  static void Enter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t,
                    wl_fixed_t) {
    Self(data).pointerOn_ = surface;
  }
  static void Leave(void* data, wl_pointer*, uint32_t, wl_surface* surface) {
    SeatInput& self = Self(data);
    self.pointerOn_ = nullptr;
    // Every press ends with the pointer's stay, as far as this client is told.
    self.heldButtons_ = 0;
    // Only a warp takes a locked pointer off its surface, and the compositor then lets go of
    // the lock without a word.
    if (self.lock_ && surface == self.watched_) self.relockDue_ = true;
    if (!self.keyboard_ && surface == self.watched_) self.FocusLeft();
  }
  static void Motion(void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {}
  static void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t time, uint32_t button,
                            uint32_t state) {
    Self(data).Button(button, state == WL_POINTER_BUTTON_STATE_PRESSED, time);
  }
  static void Axis(void* data, wl_pointer*, uint32_t time, uint32_t, wl_fixed_t) {
    Self(data).axisTime_ = time;
  }
  static void Frame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, uint32_t) {}
  static void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void AxisDiscrete(void* data, wl_pointer*, uint32_t axis, int32_t discrete) {
    SeatInput& self = Self(data);
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL && self.seatVersion_ < kFirstValue120Version)
      self.Wheel(120L * discrete, self.axisTime_);
  }
  static void AxisValue120(void* data, wl_pointer*, uint32_t axis, int32_t value120) {
    SeatInput& self = Self(data);
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) self.Wheel(value120, self.axisTime_);
  }
  static void AxisRelativeDirection(void*, wl_pointer*, uint32_t, uint32_t) {}

  static void RelativeMotion(void* data, zwp_relative_pointer_v1*, uint32_t microsecondsHigh,
                             uint32_t microsecondsLow, wl_fixed_t, wl_fixed_t, wl_fixed_t dx,
                             wl_fixed_t dy) {
    SeatInput& self = Self(data);
    if (!self.sink_) return;
    const std::uint64_t microseconds =
        (static_cast<std::uint64_t>(microsecondsHigh) << 32) | microsecondsLow;
    self.sink_->Motion(wl_fixed_to_double(dx), wl_fixed_to_double(dy),
                       static_cast<DWORD>(microseconds / 1000));
  }

  static void Locked(void* data, zwp_locked_pointer_v1*) { Self(data).locked_ = true; }
  static void Unlocked(void* data, zwp_locked_pointer_v1*) { Self(data).locked_ = false; }

  // The keymap is FLTK's business; the keyboard here tells only where the focus is.
  static void Keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }
  static void KeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    Self(data).keyboardOn_ = surface;
  }
  static void KeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
    SeatInput& self = Self(data);
    self.keyboardOn_ = nullptr;
    if (surface == self.watched_) self.FocusLeft();
  }
  static void Key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
  static void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
  static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

  static constexpr wl_registry_listener kRegistry = {Global, GlobalRemove};
  static constexpr wl_seat_listener kSeat = {SeatCapabilities, SeatName};
  static constexpr wl_pointer_listener kPointer = {
      Enter,    Leave,        Motion,       PointerButton,        Axis, Frame, AxisSource,
      AxisStop, AxisDiscrete, AxisValue120, AxisRelativeDirection};
  static constexpr zwp_relative_pointer_v1_listener kRelativePointer = {RelativeMotion};
  static constexpr zwp_locked_pointer_v1_listener kLock = {Locked, Unlocked};
  static constexpr wl_keyboard_listener kKeyboard = {Keymap, KeyboardEnter, KeyboardLeave,
                                                     Key,    Modifiers,     RepeatInfo};
};

std::unique_ptr<SeatInput> SeatInput::Open(wl_display* display) {
  if (!display) return nullptr;
  wl_event_queue* queue = wl_display_create_queue(display);
  if (!queue) return nullptr;
  std::unique_ptr<SeatInput> seat(new SeatInput(display, queue));
  if (!seat->Prepare()) return nullptr;
  return seat;
}

SeatInput::SeatInput(wl_display* display, wl_event_queue* queue)
    : display_(display), queue_(queue) {}

// The globals, then the seat's capabilities and the devices they give.
bool SeatInput::Prepare() {
  wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  if (!wrapper_) return false;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
  registry_ = wl_display_get_registry(wrapper_);
  if (!registry_) return false;
  wl_registry_add_listener(registry_, &Listeners::kRegistry, this);
  if (wl_display_roundtrip_queue(display_, queue_) < 0 || !seat_ || !relativeManager_) return false;
  return wl_display_roundtrip_queue(display_, queue_) >= 0;
}

SeatInput::~SeatInput() {
  DropPointer();
  DropKeyboard();
  if (constraints_) zwp_pointer_constraints_v1_destroy(constraints_);
  if (relativeManager_) zwp_relative_pointer_manager_v1_destroy(relativeManager_);
  if (seat_) {
    if (seatVersion_ >= kFirstDiscreteVersion)
      wl_seat_release(seat_);
    else
      wl_seat_destroy(seat_);
  }
  if (registry_) wl_registry_destroy(registry_);
  if (wrapper_) wl_proxy_wrapper_destroy(wrapper_);
  wl_display_flush(display_);
  wl_event_queue_destroy(queue_);
}

void SeatInput::Watch(wl_surface* surface, bool followFocus) {
  followFocus_ = followFocus;
  if (surface == watched_) return;
  Unlock();
  watched_ = surface;
}

bool SeatInput::HasFocus() const {
  if (!watched_) return false;
  return keyboard_ ? keyboardOn_ == watched_ : pointerOn_ == watched_;
}

bool SeatInput::Dispatch(x11::MouseInput* input) {
  sink_ = input;
  focusLost_ = false;
  wl_display_dispatch_queue_pending(display_, queue_);
  if (relockDue_) {
    relockDue_ = false;
    if (lockWanted_) AskLock();
  }
  sink_ = nullptr;
  return focusLost_;
}

void SeatInput::Roundtrip() {
  wl_display_roundtrip_queue(display_, queue_);
  Dispatch(nullptr);
}

void SeatInput::Lock() {
  lockWanted_ = true;
  if (!lock_) AskLock();
}

void SeatInput::Unlock() {
  lockWanted_ = false;
  DropLock();
}

void SeatInput::AskLock() {
  DropLock();
  if (!constraints_ || !pointer_ || !watched_) return;
  lock_ = zwp_pointer_constraints_v1_lock_pointer(constraints_, watched_, pointer_, nullptr,
                                                  ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_PERSISTENT);
  zwp_locked_pointer_v1_add_listener(lock_, &Listeners::kLock, this);
  wl_display_flush(display_);
}

void SeatInput::DropLock() {
  if (lock_) zwp_locked_pointer_v1_destroy(lock_);
  lock_ = nullptr;
  locked_ = false;
}

// The seat may lose its pointer or keyboard and get them back; each comes back new.
void SeatInput::Capabilities(unsigned capabilities) {
  const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  const bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (hasPointer && !pointer_) {
    MakePointer();
  } else if (!hasPointer && pointer_) {
    DropPointer();
  }
  if (hasKeyboard && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &Listeners::kKeyboard, this);
  } else if (!hasKeyboard && keyboard_) {
    const bool hadFocus = keyboardOn_ == watched_;
    DropKeyboard();
    if (hadFocus && pointerOn_ != watched_) FocusLeft();
  }
}

void SeatInput::MakePointer() {
  pointer_ = wl_seat_get_pointer(seat_);
  wl_pointer_add_listener(pointer_, &Listeners::kPointer, this);
  relativePointer_ =
      zwp_relative_pointer_manager_v1_get_relative_pointer(relativeManager_, pointer_);
  zwp_relative_pointer_v1_add_listener(relativePointer_, &Listeners::kRelativePointer, this);
  if (lockWanted_) AskLock();
}

void SeatInput::DropPointer() {
  DropLock();
  if (relativePointer_) zwp_relative_pointer_v1_destroy(relativePointer_);
  relativePointer_ = nullptr;
  if (pointer_) {
    if (seatVersion_ >= kFirstReleaseVersion)
      wl_pointer_release(pointer_);
    else
      wl_pointer_destroy(pointer_);
  }
  pointer_ = nullptr;
  pointerOn_ = nullptr;
  heldButtons_ = 0;
}

void SeatInput::DropKeyboard() {
  if (keyboard_) {
    if (seatVersion_ >= kFirstReleaseVersion)
      wl_keyboard_release(keyboard_);
    else
      wl_keyboard_destroy(keyboard_);
  }
  keyboard_ = nullptr;
  keyboardOn_ = nullptr;
}

void SeatInput::Button(unsigned code, bool pressed, unsigned time) {
  const unsigned button = XButton(code);
  if (button == 0) return;
  if (pressed)
    heldButtons_ |= 1u << button;
  else
    heldButtons_ &= ~(1u << button);
  if (sink_) sink_->Button(button, pressed, time);
}

// Wayland counts toward the user, DirectInput away from the user.
void SeatInput::Wheel(long value120, unsigned time) {
  if (sink_) sink_->Scroll(-static_cast<double>(value120) / x11::kWheelNotch, time);
}

void SeatInput::FocusLeft() {
  if (!followFocus_) return;
  focusLost_ = true;
  sink_ = nullptr;
}

}  // namespace dinput::wayland
