// Decoding a PNG that check_png has passed into 32-bit ARGB texels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/data/png_check.h"

namespace luna_internal {

struct Picture {
  int width = 0;
  int height = 0;
  // Row by row, top row first; each texel 0xAARRGGBB.
  std::vector<std::uint32_t> argb;
};

// Decodes `bytes`, whose structure check_png found sound with `header`.
// Every colour format becomes ARGB as the game has always seen it: a
// palette or a transparency chunk gives alpha, 16-bit channels keep their
// high byte, grey becomes equal red, green and blue, no alpha means 255,
// and no gamma correction is made.
bool decode_png(const unsigned char* bytes, std::size_t size, const PngHeader& header,
                Picture& picture, std::string& reason);

// Reads, checks and decodes a picture file in one go.
bool load_png_file(const std::string& path, const PngLimits& limits, Picture& picture,
                   std::string& reason);

}  // namespace luna_internal
