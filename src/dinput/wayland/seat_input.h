// The Wayland side of the mouse: an event queue of its own on the display FLTK opened, holding
// a seat, its pointer, keyboard and relative pointer, and the pointer lock of the exclusive hold.
// FLTK's loop reads the socket into every queue; this one is dispatched only when the device is
// read, as the X11 source drains its own connection.
//
// What Wayland cannot give: motion and buttons reach a client only while the pointer is over
// one of its surfaces, or locked to one; a button already held when the pointer entered is not
// told (only the presses seen since are known to be held).
#pragma once

#include <memory>

#include "dinput/x11/mouse_input.h"

struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_surface;
struct zwp_locked_pointer_v1;
struct zwp_pointer_constraints_v1;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

namespace dinput::wayland {

class SeatInput {
 public:
  // Empty when the compositor offers no seat or no relative pointer.
  static std::unique_ptr<SeatInput> Open(wl_display* display);
  ~SeatInput();
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  // Whether the compositor can lock the pointer at all.
  bool CanLock() const { return constraints_ != nullptr; }

  // The surface whose focus counts and that the lock holds the pointer on (null: none), and
  // whether losing that focus stops the input.
  void Watch(wl_surface* surface, bool followFocus);

  // Whether the watched surface has the focus now: the keyboard's, or on a seat with no
  // keyboard, which tells no keyboard focus, the pointer's.
  bool HasFocus() const;

  // Hands everything queued up to now to `input` (nothing is kept when it is null). Returns true
  // if the watched surface lost the focus; input after the loss is not handed on.
  bool Dispatch(x11::MouseInput* input);

  // Waits until the compositor has answered every request made so far; what arrives meanwhile
  // changes the state (focus, lock, buttons held) but hands no input on.
  void Roundtrip();

  // Asks for the pointer to be locked to the watched surface, persistently: the compositor locks
  // it whenever the surface has the focus, until Unlock. Asked again whenever the seat's pointer
  // is made again or leaves the surface while locked.
  void Lock();
  void Unlock();
  bool Locked() const { return locked_; }

  // The buttons (X's numbering) pressed over the client's surfaces and not released since.
  unsigned HeldButtons() const { return heldButtons_; }

 private:
  SeatInput(wl_display* display, wl_event_queue* queue);
  bool Prepare();
  void Capabilities(unsigned capabilities);
  void MakePointer();
  void DropPointer();
  void DropKeyboard();
  void AskLock();
  void DropLock();
  void Button(unsigned code, bool pressed, unsigned time);
  void Wheel(long value120, unsigned time);
  void FocusLeft();

  struct Listeners;

  wl_display* display_;
  wl_event_queue* queue_;
  wl_display* wrapper_ = nullptr;  // the display's proxy on our queue
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  unsigned seatVersion_ = 0;
  zwp_relative_pointer_manager_v1* relativeManager_ = nullptr;
  zwp_pointer_constraints_v1* constraints_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  zwp_relative_pointer_v1* relativePointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  zwp_locked_pointer_v1* lock_ = nullptr;
  bool lockWanted_ = false;
  bool locked_ = false;
  bool relockDue_ = false;

  wl_surface* watched_ = nullptr;
  wl_surface* pointerOn_ = nullptr;
  wl_surface* keyboardOn_ = nullptr;
  unsigned heldButtons_ = 0;

  bool followFocus_ = false;
  unsigned axisTime_ = 0;  // the wheel's notches follow the axis event that has the time

  // Only while dispatching: where input goes, and whether the focus was lost.
  x11::MouseInput* sink_ = nullptr;
  bool focusLost_ = false;
};

}  // namespace dinput::wayland
