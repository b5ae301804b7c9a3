#include "ui/fltk/display_connection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/fltk/x_errors.h"

#include <FL/Fl.H>
#include <FL/platform.H>
#if VELMO_FLTK_WAYLAND
#include <wayland-client.h>
#endif

namespace ui::fltk {
namespace {

[[noreturn]] void NoDisplay(const std::string& what) {
  std::fputs(("velmo: cannot open " + what + "\n").c_str(), stderr);
  std::exit(1);
}

std::string Named(const char* variable) {
  const char* name = std::getenv(variable);
  return name && *name ? "\"" + std::string(name) + "\""
                       : "(" + std::string(variable) + " is not set)";
}

void OpenX11() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) NoDisplay("the X display " + Named("DISPLAY"));
#if FL_API_VERSION >= 10400
  // FLTK's own choice of display would look for a compositor too.
  setenv("FLTK_BACKEND", "x11", 1);
  fl_x11_use_display(display);
  fl_open_display();
  // After FLTK, which puts handlers of its own in place when it opens the display.
  ReportXErrors();
  // The layout is scaled by the form itself, from Xft.dpi as the Windows program scales by the
  // system's density; FLTK 1.4 would scale it by the same setting a second time.
  for (int screen = 0; screen < Fl::screen_count(); ++screen) Fl::screen_scale(screen, 1.0f);
  Fl::keyboard_screen_scaling(0);
#else
  ReportXErrors();
  fl_open_display(display);
#endif
}

#if VELMO_FLTK_WAYLAND
// FLTK's own choice, made here first so that a missing compositor is reported as a missing X
// display is: FLTK_BACKEND names one, else a compositor named by WAYLAND_DISPLAY that answers
// wins.
bool WaylandAnswers() {
  const char* backend = std::getenv("FLTK_BACKEND");
  const bool named = backend && std::strcmp(backend, "wayland") == 0;
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if (!named && (backend || !socket || !*socket)) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (display) {
    wl_display_disconnect(display);
    return true;
  }
  if (named) NoDisplay("the Wayland display " + Named("WAYLAND_DISPLAY"));
  return false;
}
#endif

}  // namespace

void OpenDisplay() {
#if VELMO_FLTK_WAYLAND
  if (WaylandAnswers()) {
    fl_open_display();
    // Drawn in the compositor's logical pixels; FLTK renders them at the output's scale.
    Fl::keyboard_screen_scaling(0);
    return;
  }
#endif
  OpenX11();
}

bool OnX11() {
#if FL_API_VERSION >= 10400
  return fl_x11_display() != nullptr;
#else
  return fl_display != nullptr;
#endif
}

}  // namespace ui::fltk
