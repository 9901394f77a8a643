// The game's settings and the layer's warnings.
#include "platform/base/settings.h"

#include <cstdarg>
#include <cstdio>

namespace luna_internal {

LayerSettings layer_settings;

void warn(char const* format, ...) {
  const std::string& name = layer_settings.application_name;
  // While the name is still empty, the message goes out alone instead of after a bare colon.
  if (!name.empty()) std::fprintf(stderr, "%s: ", name.c_str());
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  // Pushes the line out now even where stderr is buffered, so a later crash cannot lose it.
  std::fflush(stderr);
}

}  // namespace luna_internal
