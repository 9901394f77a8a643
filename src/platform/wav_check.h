// A look at a WAV file's chunk layout before it is handed to the mixer.
#pragma once

#include <string>

#include "platform/layer_only.h"

namespace luna_internal {

// True when the file is a RIFF WAVE with a format chunk followed by a data
// chunk that is all there. A file cut short (a download or copy that
// stopped early) is refused here, because the mixer would play what it
// could read of it.
bool wav_file_is_complete(const std::string& path);

}  // namespace luna_internal
