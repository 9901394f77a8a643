// Any bytes through the WAV parser; what it takes, rebuilt as the mixer's
// canonical file, must parse again to the same format and samples. Its
// reading of the header alone must agree with it on every file, and on
// every first part of a file that reaches to the samples.
#include <cstdlib>
#include <cstring>

#include "platform/data/wav_parse.h"

namespace {

bool same_format(const luna_internal::WavFormat& a, const luna_internal::WavFormat& b) {
  return a.channels == b.channels && a.rate == b.rate && a.bits == b.bits;
}

void check_header_reading(const std::uint8_t* data, std::size_t size, bool taken,
                          const char* reason, const luna_internal::WavSound& sound) {
  luna_internal::WavFormat format;
  const char* header_reason = nullptr;
  if (luna_internal::parse_wav_start(data, size, size, format, header_reason) != taken ||
      std::strcmp(header_reason == nullptr ? "" : header_reason, reason == nullptr ? "" : reason) !=
          0)
    std::abort();
  if (!taken) return;
  const auto samples_at = static_cast<std::size_t>(sound.samples - data);
  if (!luna_internal::parse_wav_start(data, samples_at, size, format, header_reason) ||
      !same_format(format, sound.format))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  luna_internal::WavSound sound;
  const char* reason = nullptr;
  const bool taken = luna_internal::parse_wav(data, size, sound, reason);
  check_header_reading(data, size, taken, reason, sound);
  if (!taken) {
    if (reason == nullptr) std::abort();
    return 0;
  }
  std::vector<unsigned char> canonical(data, data + size);
  luna_internal::WavSound rebuilt;
  if (!luna_internal::parse_wav(canonical.data(), canonical.size(), rebuilt, reason)) std::abort();
  luna_internal::make_canonical_wav(canonical, rebuilt);
  luna_internal::WavSound again;
  if (!luna_internal::parse_wav(canonical.data(), canonical.size(), again, reason)) std::abort();
  if (!same_format(again.format, sound.format) || again.sample_bytes != sound.sample_bytes ||
      std::memcmp(again.samples, sound.samples, sound.sample_bytes) != 0)
    std::abort();
  return 0;
}
