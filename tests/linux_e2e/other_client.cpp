/*
 * Acts as a second X client on a display connection that the caller owns and must keep open for as
 * long as a TOtherWindow lives. The window is created and mapped in the constructor and destroyed
 * with the object, so its scope decides how long it can hold the focus. XSync waits for the server
 * only, so callers still wait for the focus to change.
 */
#include "other_client.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace linux_e2e {

TOtherWindow::TOtherWindow(Display* display) : display_(display) {
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 120, 80, 0, 0,
                                WhitePixel(display_, DefaultScreen(display_)));
  XStoreName(display_, window_, "Other window");
  // Placed where asked, not where the window manager would have put it.
  XSizeHints hints{};
  hints.flags = USPosition;
  XSetWMNormalHints(display_, window_, &hints);
  XMapRaised(display_, window_);
  XSync(display_, False);
}

TOtherWindow::~TOtherWindow() {
  XDestroyWindow(display_, window_);
  XSync(display_, False);
}

bool PointerGrabbable(Display* display) {
  const int result = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return result == GrabSuccess;
}

bool CursorHidden(Display* display) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return false;
  bool hidden = true;
  // Pixels are ARGB with alpha in the top byte: 0x01000000 already counts as visible, 0x00FFFFFF
  // does not.
  for (int k = 0; k < image->width * image->height; ++k)
    if ((image->pixels[k] >> 24) & 0xFF) hidden = false;
  XFree(image);
  return hidden;
}

Window FocusedWindow(Display* display) {
  Window focus;
  int revert;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

}  // namespace linux_e2e
