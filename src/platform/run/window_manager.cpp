// Asks the X server directly: SDL does not say whether a window manager runs.
// Xlib stays in this file, as its macros (None, Window, Status) clash with
// other headers.
#include "platform/run/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window the layer asks about may have gone (a window manager that ended
// and left its property behind); such an error is an answer, not a fault.
int ignore_x_error(Display* /*display*/, XErrorEvent* /*error*/) {
  return 0;
}

// The window a WINDOW-typed property of `window` names, or None.
Window window_property(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data);
  Window named = None;
  if (status == Success && type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

namespace luna_internal {

bool x_window_manager_running() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  int (*previous_handler)(Display*, XErrorEvent*) = XSetErrorHandler(ignore_x_error);
  bool running = false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    const Window child = window_property(display, DefaultRootWindow(display), check);
    // The window manager's own window names itself in the same property; a
    // stale root property left by one that has ended does not.
    running = child != None && window_property(display, child, check) == child;
  }
  XSync(display, False);
  XSetErrorHandler(previous_handler);
  XCloseDisplay(display);
  return running;
}

}  // namespace luna_internal
