// Where the mixer's sound goes: SDL's audio device, opened for a mixer at
// exactly the format the sound service chose, whatever the machine's
// output takes (SDL converts the mix to that). Two forms: the desktop's
// (audio_output.cpp) and a browser page's (web/audio_output_web.cpp),
// which first gives the page an audio context at the mixer's rate.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Opens the device and the mixer on it: `frequency` frames a second of
// `channels` signed 16-bit samples, mixed `chunk_size` frames at a time.
// False, with SDL's error set, when either cannot be opened.
bool audio_output_open(int frequency, int channels, int chunk_size);

}  // namespace luna_internal
