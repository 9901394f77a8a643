// Which files of a data folder the layer looks at ahead of the loaders:
// the asset prefetch and the mixer's choice of format go through the same
// files, in the same order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Files looked at in each folder, the game's own and some to spare.
constexpr std::size_t FILES_LOOKED_AT_PER_FOLDER = 64;

// The paths of the entries of `folder` (with a trailing '/') whose names end
// in `suffix`, sorted, at most FILES_LOOKED_AT_PER_FOLDER of them; none for
// an empty or unreadable folder. Entries of any kind: a reader of them
// checks each is a regular file.
std::vector<std::string> files_in(const std::string& folder, const char* suffix);

}  // namespace luna_internal
