// A pointer of the test's own inside the compositor (wlroots' virtual pointer): its motion,
// buttons and wheel reach the programs as a real mouse's do, through the compositor.
#pragma once

#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace wayland_e2e {

class TVirtualPointer {
 public:
  // Connects to the compositor's socket (a path) and creates the pointer on its seat, whose
  // motion is laid out over a width x height output. Throws std::runtime_error if it cannot.
  TVirtualPointer(const std::string& socket, int width, int height);
  TVirtualPointer(const TVirtualPointer&) = delete;
  TVirtualPointer& operator=(const TVirtualPointer&) = delete;
  ~TVirtualPointer();

  // Each returns once the compositor has handled the event.
  void MoveTo(int x, int y);  // in the output's pixels
  void MoveBy(int dx, int dy);
  void Button(int xButton, bool down);  // X's numbering: 1 left, 2 middle, 3 right, 8, 9 side
  void Wheel(int notches);              // positive: towards the user, X's button 5
  // As a touchpad scrolls: by a distance, not in notches.
  void Scroll(double distance);

 private:
  void Frame();
  void Disconnect();
  static void Global(void* self, wl_registry* registry, unsigned name, const char* interface,
                     unsigned version);
  static void GlobalRemove(void*, wl_registry*, unsigned) {}

  int width_, height_;
  unsigned time_ = 0;  // the events' time stamps, in milliseconds, made up but increasing
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

}  // namespace wayland_e2e
