#include "platform/run/library_messages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>

#include "platform/base/settings.h"
#include "platform/run/x_errors.h"

namespace {

// The forms of ALSA's and libwayland's message hooks.
using AlsaErrorHandler = void (*)(char const* file, int line, char const* function, int error,
                                  char const* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
using WaylandLogHandler = void (*)(char const* format, va_list arguments);
using WaylandSetLogHandler = void (*)(WaylandLogHandler handler);

void say_nothing_alsa(char const*, int, char const*, int, char const*, ...) {}
void say_nothing_wayland(char const*, va_list) {}

// The hook `setter` of library `name`, if the library is on this machine.
// SDL opens the same library later and gets this copy, hook set; it stays
// open for the program's life, so the hook is never forgotten.
void* library_function(char const* name, char const* setter) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  return library == nullptr ? nullptr : dlsym(library, setter);
}

void quieten_alsa() {
  void* setter = library_function("libasound.so.2", "snd_lib_error_set_handler");
  if (setter != nullptr) reinterpret_cast<AlsaSetErrorHandler>(setter)(say_nothing_alsa);
}

void quieten_wayland() {
  void* setter = library_function("libwayland-client.so.0", "wl_log_set_handler_client");
  if (setter != nullptr) reinterpret_cast<WaylandSetLogHandler>(setter)(say_nothing_wayland);
}

// Mesa reads these as it loads: only what stops it is said.
void quieten_mesa() {
  const bool overwrite = false;
  setenv("LIBGL_DEBUG", "quiet", overwrite);
  setenv("EGL_LOG_LEVEL", "fatal", overwrite);
}

}  // namespace

namespace luna_internal {

void library_messages_start() {
  x_errors_start();
  if (layer_settings.verbose) return;
  quieten_alsa();
  quieten_wayland();
  quieten_mesa();
}

}  // namespace luna_internal
