// Where a data file the game names lies; no SDL here, so that the fuzzing
// harness of the resolver and the unit tests can reach it.
#pragma once

#include <string>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

// Files: the full path of `name` inside the data folder of `type`, under
// the data root. Empty when the name could reach outside that folder (an
// absolute path, a ".." part) or no folder is set.
std::string data_path(ePathType type, char const* name);

// The folder that holds the game's data for a program whose own folder is
// `program_folder` (absolute, with a trailing '/'): the installed data
// folder `installed` (relative to the program's folder, or absolute) when
// that folder exists, otherwise the program's own folder, where the build
// tree and a self-contained copy of the game keep their data. The result
// has no "." or ".." parts and ends with '/'; empty when `program_folder`
// is.
std::string data_home(const std::string& program_folder, const std::string& installed);

// The data folder of `type` itself, with a trailing '/'; empty when no
// folder is set. data_path(type, name) is this followed by the name.
std::string data_folder(ePathType type);

}  // namespace luna_internal
