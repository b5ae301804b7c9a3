// The floor of the Wayland rate sweep: a plain Wayland client of ours that reads the mouse as the
// device does, from a relative pointer on an event queue of its own drained every 83 ms, with a
// window of velmo's size in one colour under the pointer (the compositor sends relative motion
// only to the client whose surface the pointer is over). The socket itself is read as soon as
// anything arrives, as FLTK's loop reads it: a compositor ends a client that leaves its messages
// unread for long (sway did so at 8,000 moves a second). Runs until killed.
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "relative-pointer-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 516, kHeight = 472;
constexpr auto kPollPeriod = std::chrono::milliseconds(83);

struct TReader {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* shell = nullptr;
  zwp_relative_pointer_manager_v1* relative = nullptr;
  bool configured = false;
  double dx = 0, dy = 0;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto& reader = *static_cast<TReader*>(data);
  const auto bind = [&](const wl_interface& wanted, uint32_t version) {
    return wl_registry_bind(registry, name, &wanted, version);
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    reader.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
  else if (std::strcmp(interface, wl_shm_interface.name) == 0)
    reader.shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
  else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !reader.seat)
    reader.seat = static_cast<wl_seat*>(bind(wl_seat_interface, 1));
  else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
    reader.shell = static_cast<xdg_wm_base*>(bind(xdg_wm_base_interface, 1));
  else if (std::strcmp(interface, zwp_relative_pointer_manager_v1_interface.name) == 0)
    reader.relative = static_cast<zwp_relative_pointer_manager_v1*>(
        bind(zwp_relative_pointer_manager_v1_interface, 1));
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

void Ping(void*, xdg_wm_base* shell, uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}

void SurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<TReader*>(data)->configured = true;
}

void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelClose(void*, xdg_toplevel*) {}

void RelativeMotion(void* data, zwp_relative_pointer_v1*, uint32_t, uint32_t, wl_fixed_t,
                    wl_fixed_t, wl_fixed_t dx, wl_fixed_t dy) {
  auto& reader = *static_cast<TReader*>(data);
  reader.dx += wl_fixed_to_double(dx);
  reader.dy += wl_fixed_to_double(dy);
}

// Version 1 of the pointer: enter, leave, motion, button, axis. Its own events go unread.
void Enter(void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
void Leave(void*, wl_pointer*, uint32_t, wl_surface*) {}
void Motion(void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void Button(void*, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}

// One colour, in a buffer of shared memory.
wl_buffer* Canvas(wl_shm* shm) {
  const int stride = kWidth * 4, size = stride * kHeight;
  const int fd = memfd_create("velmo-wayland-reader", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  std::memset(pixels, 0xd4, size);
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// What FLTK's loop does when the socket has something: it is read into every queue, and the
// default queue is dispatched.
void ReadSocket(wl_display* display) {
  while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
  wl_display_flush(display);
  pollfd fd = {wl_display_get_fd(display), POLLIN, 0};
  if (poll(&fd, 1, 0) > 0)
    wl_display_read_events(display);
  else
    wl_display_cancel_read(display);
  wl_display_dispatch_pending(display);
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fputs("velmo_wayland_reader: no Wayland display\n", stderr);
    return 1;
  }
  TReader reader;
  static const wl_registry_listener registryListener = {Global, GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &reader);
  wl_display_roundtrip(display);
  if (!reader.compositor || !reader.shm || !reader.seat || !reader.shell || !reader.relative) {
    std::fputs("velmo_wayland_reader: the compositor lacks what it needs\n", stderr);
    return 1;
  }
  static const xdg_wm_base_listener shellListener = {Ping};
  xdg_wm_base_add_listener(reader.shell, &shellListener, nullptr);
  wl_surface* surface = wl_compositor_create_surface(reader.compositor);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(reader.shell, surface);
  static const xdg_surface_listener surfaceListener = {SurfaceConfigure};
  xdg_surface_add_listener(shellSurface, &surfaceListener, &reader);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  // Value-initialised first: the listeners list events of later versions than those bound, which
  // never come.
  static const xdg_toplevel_listener toplevelListener = [] {
    xdg_toplevel_listener listener{};
    listener.configure = ToplevelConfigure;
    listener.close = ToplevelClose;
    return listener;
  }();
  xdg_toplevel_add_listener(toplevel, &toplevelListener, nullptr);
  xdg_toplevel_set_title(toplevel, "Velmo reader");
  xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
  xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
  wl_surface_commit(surface);
  while (!reader.configured && wl_display_dispatch(display) >= 0) {
  }
  wl_buffer* canvas = Canvas(reader.shm);
  if (!canvas) {
    std::fputs("velmo_wayland_reader: no shared memory for the window\n", stderr);
    return 1;
  }
  wl_surface_attach(surface, canvas, 0, 0);
  wl_surface_commit(surface);

  // The pointer and its relative pointer on the queue that is drained every 83 ms.
  wl_event_queue* input = wl_display_create_queue(display);
  wl_seat* seat = static_cast<wl_seat*>(wl_proxy_create_wrapper(reader.seat));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(seat), input);
  auto* relative =
      static_cast<zwp_relative_pointer_manager_v1*>(wl_proxy_create_wrapper(reader.relative));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(relative), input);
  static const wl_pointer_listener pointerListener = [] {
    wl_pointer_listener listener{};
    listener.enter = Enter;
    listener.leave = Leave;
    listener.motion = Motion;
    listener.button = Button;
    listener.axis = Axis;
    return listener;
  }();
  wl_pointer* pointer = wl_seat_get_pointer(seat);
  wl_pointer_add_listener(pointer, &pointerListener, nullptr);
  static const zwp_relative_pointer_v1_listener relativeListener = {RelativeMotion};
  zwp_relative_pointer_v1_add_listener(
      zwp_relative_pointer_manager_v1_get_relative_pointer(relative, pointer), &relativeListener,
      &reader);
  wl_display_flush(display);

  const int socket = wl_display_get_fd(display);
  for (auto due = std::chrono::steady_clock::now() + kPollPeriod;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    pollfd fd = {socket, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(std::max<long long>(0, left.count()))) > 0)
      ReadSocket(display);
    if (wl_display_get_error(display)) return 1;
    if (std::chrono::steady_clock::now() < due) continue;
    due += kPollPeriod;
    wl_display_dispatch_queue_pending(display, input);
    // The reading is discarded, as a device's is once shown.
    reader.dx = reader.dy = 0;
  }
}
