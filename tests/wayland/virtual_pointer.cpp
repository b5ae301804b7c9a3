#include "virtual_pointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstring>
#include <stdexcept>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace wayland_e2e {
namespace {

constexpr unsigned kReleased = 0, kPressed = 1;  // wl_pointer's button states
constexpr unsigned kVertical = 0;                // wl_pointer's vertical axis
constexpr unsigned kWheel = 0;                   // wl_pointer's axis sources: a wheel,
constexpr unsigned kFinger = 1;                  // a touchpad
// What one notch scrolls by, as libinput gives it for a wheel.
constexpr double kNotchDistance = 15.0;

// X buttons 4 to 7 are scroll directions and end in the exception, as scrolling goes through
// Wheel. The throw comes while Button's arguments are evaluated, so no request has been sent.
unsigned EvdevButton(int xButton) {
  switch (xButton) {
    case 1:
      return BTN_LEFT;
    case 2:
      return BTN_MIDDLE;
    case 3:
      return BTN_RIGHT;
    case 8:
      return BTN_SIDE;
    case 9:
      return BTN_EXTRA;
  }
  throw std::invalid_argument("no pointer button for X button " + std::to_string(xButton));
}

}  // namespace

TVirtualPointer::TVirtualPointer(const std::string& socket, int width, int height)
    : width_(width), height_(height) {
  display_ = wl_display_connect(socket.c_str());
  if (!display_) throw std::runtime_error("cannot connect to the compositor at " + socket);
  // Static because libwayland keeps the listener's address, not a copy.
  static const wl_registry_listener listener = {Global, GlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  // The globals are announced during this round trip; until it returns seat_ and manager_ are
  // null.
  wl_display_roundtrip(display_);
  if (!manager_ || !seat_) {
    // A constructor that throws gets no destructor call, so the connection is closed by hand.
    Disconnect();
    throw std::runtime_error("the compositor offers no virtual pointer");
  }
  pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
  wl_display_roundtrip(display_);
}

TVirtualPointer::~TVirtualPointer() {
  Disconnect();
}

void TVirtualPointer::Disconnect() {
  if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
  if (manager_) zwlr_virtual_pointer_manager_v1_destroy(manager_);
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) {
    // Sends the queued destroy requests before the connection closes.
    wl_display_roundtrip(display_);
    wl_display_disconnect(display_);
  }
  pointer_ = nullptr;
  manager_ = nullptr;
  seat_ = nullptr;
  registry_ = nullptr;
  display_ = nullptr;
}

void TVirtualPointer::Global(void* self, wl_registry* registry, unsigned name,
                             const char* interface, unsigned) {
  auto& pointer = *static_cast<TVirtualPointer*>(self);
  // With several seats the first one announced is kept.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !pointer.seat_)
    pointer.seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    pointer.manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void TVirtualPointer::Frame() {
  zwlr_virtual_pointer_v1_frame(pointer_);
  // The round trip: the compositor has handled everything sent before it.
  if (wl_display_roundtrip(display_) < 0) throw std::runtime_error("the compositor went away");
}

void TVirtualPointer::MoveTo(int x, int y) {
  // The position is a fraction of the extents: (640, 512) of 1280 x 1024 is the centre.
  zwlr_virtual_pointer_v1_motion_absolute(pointer_, ++time_, static_cast<unsigned>(x),
                                          static_cast<unsigned>(y), static_cast<unsigned>(width_),
                                          static_cast<unsigned>(height_));
  Frame();
}

void TVirtualPointer::MoveBy(int dx, int dy) {
  zwlr_virtual_pointer_v1_motion(pointer_, ++time_, wl_fixed_from_int(dx), wl_fixed_from_int(dy));
  Frame();
}

void TVirtualPointer::Button(int xButton, bool down) {
  zwlr_virtual_pointer_v1_button(pointer_, ++time_, EvdevButton(xButton),
                                 down ? kPressed : kReleased);
  Frame();
}

void TVirtualPointer::Wheel(int notches) {
  zwlr_virtual_pointer_v1_axis_source(pointer_, kWheel);
  // Two notches send a distance of 30.0 and a discrete count of 2; minus one sends -15.0 and -1.
  zwlr_virtual_pointer_v1_axis_discrete(pointer_, ++time_, kVertical,
                                        wl_fixed_from_double(kNotchDistance * notches), notches);
  Frame();
}

void TVirtualPointer::Scroll(double distance) {
  zwlr_virtual_pointer_v1_axis_source(pointer_, kFinger);
  zwlr_virtual_pointer_v1_axis(pointer_, ++time_, kVertical, wl_fixed_from_double(distance));
  Frame();
}

}  // namespace wayland_e2e
