// The format the sounds of a folder share, read from the headers of their
// files alone. The mixer opens at it, so that it takes every sound as it
// is instead of converting each at load. Only the folder decides it:
// whether the asset prefetch has read the files (the desktop) or not (a
// browser page, which has no threads), the answer is the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// What of a sound's format the mixer's own format follows; the width of
// its samples is not part of it (the mixer always mixes 16 bits).
struct SoundFormat {
  std::uint32_t rate = 0;
  std::uint16_t channels = 0;
};

// The most of each file that is read: the header of any sound the game
// ships (44 bytes) and of one a sound editor wrote with its notes before
// the samples.
constexpr std::size_t SOUND_HEADER_BUDGET = 4096;

// The frames a second and channels of the sounds in `folder` (with a
// trailing '/'), when every one of them that the loader would play shares
// them and there is one. The sounds looked at are the *.wav files of
// files_in (folder_files.h); one whose samples start past
// SOUND_HEADER_BUDGET is passed over like a file the loader refuses.
bool sound_folder_format(const std::string& folder, SoundFormat& format);

}  // namespace luna_internal
