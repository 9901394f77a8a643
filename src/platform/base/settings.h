// The layer's base, below every service: the settings the game passed to
// Luna::Init, the layer's warnings, and what every service shares.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// What Luna::Init passed before the window existed, and the layer's own
// command-line choices.
struct LayerSettings {
  // Names the window, the lock and every warning; empty until Init sets it.
  std::string application_name;
  int screen_width = 640;
  int screen_height = 480;
  bool windowed = true;
  // Asked for through Luna::SetWindowScale.
  long window_scale = 1;
  // A name in the texture folder; empty = no icon.
  std::string icon_file;
  unsigned long use_options = 0;
  unsigned long work_memory_bytes = 0;
  bool work_memory_checking = false;
  // Chosen by the game through Luna::SetHeadless: nothing is seen or heard.
  bool headless = false;
  // --verbose: the services say once how they draw and sound.
  bool verbose = false;
};

extern LayerSettings layer_settings;

// One line on stderr, "<application name>: <message>", printf-style.
void warn(char const* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace luna_internal
