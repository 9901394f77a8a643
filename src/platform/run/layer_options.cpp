#include "platform/run/layer_options.h"

#include <cstring>

namespace {

constexpr char RENDERER[] = "--renderer";
constexpr char VERBOSE[] = "--verbose";

bool known_renderer(const std::string& name) {
  return name == "gpu" || name == "cpu";
}

}  // namespace

namespace luna_internal {

bool take_layer_options(int argc, char** argv, LayerOptions& options,
                        std::vector<char*>& game_arguments, std::string& error) {
  game_arguments.clear();
  if (argc > 0) game_arguments.push_back(argv[0]);
  const std::size_t prefix = std::strlen(RENDERER);
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, VERBOSE) == 0) {
      options.verbose = true;
      continue;
    }
    std::string name;
    if (std::strcmp(argument, RENDERER) == 0) {
      if (i + 1 == argc) {
        error = "--renderer needs a name: gpu or cpu";
        return false;
      }
      name = argv[++i];
    } else if (std::strncmp(argument, RENDERER, prefix) == 0 && argument[prefix] == '=') {
      name = argument + prefix + 1;
    } else {
      game_arguments.push_back(argv[i]);
      continue;
    }
    if (!known_renderer(name)) {
      error = "unknown renderer '" + name + "' (--renderer takes gpu or cpu)";
      return false;
    }
    options.renderer = name;
  }
  game_arguments.push_back(nullptr);
  return true;
}

}  // namespace luna_internal
