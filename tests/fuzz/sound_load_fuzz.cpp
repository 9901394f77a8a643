// Any bytes as a sound file, loaded both as an effect and as streamed
// music, played for a moment and released.
#include "layer_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* name = fuzz::session().place("sound", "fuzz.wav", data, size);
  const LSOUND effect = LunaSound::CreateFromFile(name);
  const LSOUND music = LunaSound::CreateFromFileForStream(name);
  LunaSound::Play(effect);
  LunaSound::Play(music);
  LunaSound::Release(effect);
  LunaSound::Release(music);
  return 0;
}
