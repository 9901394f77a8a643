// Xlib stays in this file, as its macros (None, Window, Status) clash with
// other headers.
#include "platform/run/x_errors.h"

#include <X11/Xlib.h>

#include "platform/base/settings.h"

namespace {

int report_x_error(Display* display, XErrorEvent* error) {
  if (!luna_internal::layer_settings.verbose) return 0;
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  luna_internal::warn("the X server refused a request (%d.%d): %s", error->request_code,
                      error->minor_code, text);
  return 0;
}

}  // namespace

namespace luna_internal {

void x_errors_start() {
  XSetErrorHandler(report_x_error);
}

}  // namespace luna_internal
