// The layer's own command-line options, taken out before the game sees the
// arguments: --renderer gpu|cpu and --verbose.
#pragma once

#include <string>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

struct LayerOptions {
  std::string renderer;  // "", "gpu" or "cpu"
  bool verbose = false;
};

// Splits argv into the layer's options and the game's arguments (argv[0]
// first, the rest in their order), by the command line's one rule. False,
// with a one-line reason in `error`, for a renderer name the layer does not
// know, or for any option whose value is missing, empty or not wanted.
bool take_layer_options(int argc, char** argv, LayerOptions& options,
                        std::vector<char*>& game_arguments, std::string& error);

}  // namespace luna_internal
