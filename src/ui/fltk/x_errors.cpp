/*
 * Installs two Xlib handlers for the process: a failed request is printed and the program goes on,
 * a lost connection ends it at once.
 */
#include "ui/fltk/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace ui::fltk {
namespace {

int ReportError(Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  // Core requests have names in Xlib's database; an extension's is given by its numbers.
  const std::string number = std::to_string(error->request_code);
  char request[64] = "";
  // The empty default leaves the buffer empty when the database has no entry, which selects the
  // numeric form below, such as "request 130.3".
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
  const std::string name = *request ? std::string(request)
                                    : "request " + number + "." + std::to_string(error->minor_code);
  std::fprintf(stderr, "velmo: X error ignored: %s, %s, resource 0x%lx\n", text, name.c_str(),
               error->resourceid);
  // Xlib ignores this value; returning at all is what lets the program continue.
  return 0;
}

[[noreturn]] int ReportLostConnection(Display*) {
  std::fputs("velmo: the connection to the X server was lost\n", stderr);
  // _exit does not flush the C streams, so output still buffered has to be written out here.
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace

void ReportXErrors() {
  XSetErrorHandler(&ReportError);
  XSetIOErrorHandler(&ReportLostConnection);
}

}  // namespace ui::fltk
