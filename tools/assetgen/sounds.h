// The fourteen sounds of the game: thirteen effects and the saucer's theme.
#pragma once

#include <vector>

#include "wav.h"

namespace assetgen {

struct SoundFile {
  const char* name;
  Pcm (*make)();
};

// Every sound with its file name, effects first, then the streamed theme.
std::vector<SoundFile> SoundFiles();

}  // namespace assetgen
