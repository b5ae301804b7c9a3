// Saves a picture of the Linux program's window as it starts, title bar and all, under openbox on
// a private Xvfb: the README's picture beside the Windows one.
//
//   velmo_linux_screenshot OUT.png
#include <X11/Xlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "child_process.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace {

// The frame the window manager put around the window: the window as a user sees it.
XWindowAttributes FrameOf(Display* display, Window window) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count))
    throw std::runtime_error("the window has gone");
  if (children) XFree(children);
  XWindowAttributes frame;
  if (!XGetWindowAttributes(display, parent == root ? window : parent, &frame))
    throw std::runtime_error("the frame has gone");
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmo_linux_screenshot OUT.png\n");
    return 2;
  }
  try {
    const linux_e2e::TXServer server;
    linux_e2e::TVelmo velmo(server);
    // The pointer off the window, so that no control shows it hovering.
    XWarpPointer(velmo.XDisplay(), None, DefaultRootWindow(velmo.XDisplay()), 0, 0, 0, 0, 1000,
                 900);
    XSync(velmo.XDisplay(), False);
    const XWindowAttributes frame = FrameOf(velmo.XDisplay(), velmo.XWindow());
    const std::string geometry = std::to_string(frame.width + 2 * frame.border_width) + "x" +
                                 std::to_string(frame.height + 2 * frame.border_width) + "+" +
                                 std::to_string(frame.x) + "+" + std::to_string(frame.y);
    linux_e2e::TChildProcess import({"/usr/bin/import", "-display", server.Name(), "-window",
                                     "root", "-crop", geometry, "+repage", argv[1]});
    const auto code = import.WaitForExit(linux_e2e::kDeadlineMs);
    if (code != 0) throw std::runtime_error("import failed: " + import.Errors());
    std::printf("saved %s (%s)\n", argv[1], geometry.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmo_linux_screenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
