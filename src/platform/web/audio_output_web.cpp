// The mixer's output in a browser page. SDL plays through the page's audio
// context, and makes one at the browser's own rate (often 48000 Hz) when
// there is none yet. The page is given one at the mixer's rate first: the
// browser then resamples on its own audio thread, where SDL would do it on
// the page's only thread, and a buffer of the mix lasts as long as on the
// desktop.
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_output.h"
#include "platform/web/page.h"

namespace luna_internal {

bool audio_output_open(int frequency, int channels, int chunk_size) {
  velquor_page_sound_rate(frequency);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No change allowed, as on the desktop: where the browser would not make
  // a context at this rate, SDL converts the mix to the one it has.
  return Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, channels, chunk_size, nullptr, 0) == 0;
}

}  // namespace luna_internal
