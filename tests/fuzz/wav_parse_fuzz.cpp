// Any bytes through the WAV parser; what it takes, rebuilt as the mixer's
// canonical file, must parse again to the same format and samples.
#include <cstdlib>
#include <cstring>

#include "platform/data/wav_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  luna_internal::WavSound sound;
  const char* reason = nullptr;
  if (!luna_internal::parse_wav(data, size, sound, reason)) {
    if (reason == nullptr) std::abort();
    return 0;
  }
  const std::vector<unsigned char> canonical = luna_internal::canonical_wav(sound);
  luna_internal::WavSound again;
  if (!luna_internal::parse_wav(canonical.data(), canonical.size(), again, reason)) std::abort();
  if (again.format.channels != sound.format.channels || again.format.rate != sound.format.rate ||
      again.format.bits != sound.format.bits || again.sample_bytes != sound.sample_bytes ||
      std::memcmp(again.samples, sound.samples, sound.sample_bytes) != 0)
    std::abort();
  return 0;
}
