#include "platform/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace luna_internal {

bool audio_output_open(int frequency, int channels, int chunk_size) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No change allowed: a device that plays another rate or channel count
  // gets the mix converted by SDL, and the mixer keeps the chosen format.
  return Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, channels, chunk_size, nullptr, 0) == 0;
}

}  // namespace luna_internal
