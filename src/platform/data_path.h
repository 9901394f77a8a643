// Where a data file the game names lies; no SDL here, so that the fuzzing
// harness of the resolver can reach it.
#pragma once

#include <string>

#include "platform/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

// Files: the full path of `name` inside the data folder of `type`, beside
// the program. Empty when the name could reach outside that folder (an
// absolute path, a ".." part) or no folder is set.
std::string data_path(ePathType type, char const* name);

// The data folder of `type` itself, with a trailing '/'; empty when no
// folder is set. data_path(type, name) is this followed by the name.
std::string data_folder(ePathType type);

}  // namespace luna_internal
