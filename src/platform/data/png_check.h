// The layer's own look at a PNG file's structure, before any decoder sees
// a byte of it: only a well-formed PNG of a sensible size gets through.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/layer_only.h"

namespace luna_internal {

// The most texels a picture may have: four times four times the largest the
// game ships (512 x 512), and at 4 bytes a texel 16 MB once decoded.
constexpr std::uint64_t TEXTURE_PIXEL_BUDGET = 2048u * 2048u;

// What a picture may be: at most `pixels` texels, no side over `side`.
struct PngLimits {
  std::uint64_t pixels = TEXTURE_PIXEL_BUDGET;
  std::uint32_t side = 16384;
};

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// True when `bytes` is a PNG whose every chunk lies inside the file with a
// matching CRC, beginning with a valid header within `limits`, holding picture data, and ending in
// an end chunk. Otherwise `reason` says what is wrong, in words for the player.
bool check_png(const unsigned char* bytes, std::size_t size, const PngLimits& limits,
               PngHeader& header, const char*& reason);

}  // namespace luna_internal
