#include "desktop.h"

#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstring>

namespace x11_test {

Desktop::Desktop() : display_(XOpenDisplay(nullptr)), form_(None), other_(None) {
  if (!display_) {
    ADD_FAILURE() << "no connection to the private X server";
    return;
  }
  form_ = MakeWindow(DefaultRootWindow(display_), 0, true);
  XSelectInput(display_, form_, ButtonPressMask);
  // Both windows are 300 wide, so the form spans x 0 to 299 and this one 400 to 699, without
  // overlap.
  other_ = MakeWindow(DefaultRootWindow(display_), 400, true);
  Focus(form_);
}

Desktop::~Desktop() {
  // Closing the connection takes its windows and any grab with it.
  if (display_) XCloseDisplay(display_);
}

dinput::WindowHandle Desktop::FormHandle() const {
  return reinterpret_cast<dinput::WindowHandle>(static_cast<std::uintptr_t>(form_));
}

void Desktop::Move(int dx, int dy) {
  XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
  Sync();
}

void Desktop::MoveTo(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Sync();
}

void Desktop::MoveServerMouse(int dx, int dy) {
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  XID mouse = 0;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(devices[i].name, "Xvfb mouse") == 0)
      mouse = static_cast<XID>(devices[i].deviceid);
  XIFreeDeviceInfo(devices);
  XDevice* device = mouse ? XOpenDevice(display_, mouse) : nullptr;
  if (!device) {
    ADD_FAILURE() << "no Xvfb mouse";
    return;
  }
  int axes[] = {dx, dy};
  XTestFakeDeviceMotionEvent(display_, device, True, 0, axes, 2, CurrentTime);
  XCloseDevice(display_, device);
  Sync();
}

void Desktop::Press(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Sync();
}

void Desktop::Lift(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Sync();
}

void Desktop::Click(unsigned button) {
  Press(button);
  Lift(button);
}

void Desktop::Focus(Window window) {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  Sync();
}

void Desktop::ForgeOnForm(int type) {
  XEvent event{};
  if (type == FocusOut) {
    event.xfocus = {FocusOut, 0, True, display_, form_, NotifyNormal, NotifyNonlinear};
  } else {
    event.xcrossing.type = type;
    event.xcrossing.window = form_;
    event.xcrossing.root = DefaultRootWindow(display_);
    event.xcrossing.mode = NotifyNormal;
    event.xcrossing.detail = NotifyNonlinear;
  }
  XSendEvent(display_, form_, False, FocusChangeMask | LeaveWindowMask, &event);
  Sync();
}

Window Desktop::MakeChild(Window parent) {
  return MakeWindow(parent, 10, true);
}

Window Desktop::MakeUnmapped() {
  return MakeWindow(DefaultRootWindow(display_), 0, false);
}

void Desktop::PointerPosition(int& x, int& y) {
  Window root, child;
  int windowX, windowY;
  unsigned mask;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY,
                &mask);
}

void Desktop::WarpPointer(int x, int y) {
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
  Sync();
}

bool Desktop::TryGrab() {
  // The event mask is 0: the grab serves only to find out whether another client holds the
  // pointer.
  return XGrabPointer(display_, other_, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                      CurrentTime) == GrabSuccess;
}

void Desktop::Ungrab() {
  XUngrabPointer(display_, CurrentTime);
  Sync();
}

bool Desktop::CursorVisible() {
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) {
    ADD_FAILURE() << "no cursor image";
    return false;
  }
  bool visible = false;
  // Pixels are ARGB with alpha in the top byte: 0x00FFFFFF cannot be seen, 0xFF000000 can.
  for (int i = 0; i < image->width * image->height; ++i)
    if ((image->pixels[i] >> 24) != 0) visible = true;
  XFree(image);
  return visible;
}

int Desktop::ClicksOnForm() {
  Sync();
  int clicks = 0;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == ButtonPress && event.xbutton.window == form_) ++clicks;
  }
  return clicks;
}

Window Desktop::MakeWindow(Window parent, int x, bool mapped) {
  const Window window =
      XCreateSimpleWindow(display_, parent, x, 0, 300, 300, 0, 0, WhitePixel(display_, 0));
  if (mapped) XMapWindow(display_, window);
  Sync();
  return window;
}

void Desktop::Sync() {
  // False keeps the queued events; True would discard the button presses ClicksOnForm has yet to
  // count.
  XSync(display_, False);
}

}  // namespace x11_test
