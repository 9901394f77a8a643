// A parsed sound turned into the mixer's own samples by the layer itself,
// so that the mixer never converts a sound (its converter widens a sound
// into working buffers many times the file, and overflows on some).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/data/wav_parse.h"

namespace luna_internal {

// The most one sound may hold once converted: the largest sound file the
// layer reads (16 MiB) at the mixer's rate, widened from mono to stereo.
// The game's own sounds take under half a megabyte.
constexpr std::size_t SOUND_MIX_BUDGET = 32u << 20;

// What the mixer plays: signed 16-bit samples in the machine's order,
// `channels` of them a frame, `rate` frames a second.
struct MixTarget {
  std::uint32_t rate = 0;
  int channels = 0;
};

// The bytes `sound` takes once converted for `target`.
std::uint64_t converted_bytes(const WavFormat& format, std::size_t sample_bytes,
                              const MixTarget& target);

// Converts `sound` into `samples` for `target`: 8-bit samples widened, a
// mono sound on both sides or a stereo one folded to mono, and the rate
// changed by linear interpolation (the game's sounds share the mixer's
// rate, so only other files are ever resampled). Refused, with `reason`,
// when the result would take more than `budget` bytes, before anything is
// allocated.
bool convert_for_mix(const WavSound& sound, const MixTarget& target, std::size_t budget,
                     std::vector<std::int16_t>& samples, const char*& reason);

}  // namespace luna_internal
