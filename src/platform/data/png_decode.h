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

// What a decoding cost beside the picture's own texels: the most heap the
// decoder (libpng and its inflater) held at once, and how many bytes of
// the file it was handed.
struct DecodeCost {
  std::size_t decoder_peak = 0;
  std::size_t bytes_read = 0;
};

// The most heap the decoder may hold for a picture of `header`'s size: a
// few of its widest rows (16-bit RGBA, 8 bytes a texel) beside the
// inflater's window and the decoder's own structures.
std::size_t png_decoder_budget(const PngHeader& header);

// Decodes `bytes`, whose structure check_png found sound with `header`.
// Every colour format becomes ARGB as the game has always seen it: a
// palette or a transparency chunk gives alpha, 16-bit channels keep their
// high byte, grey becomes equal red, green and blue, no alpha means 255,
// and no gamma correction is made. The decoder sees only the chunks that
// make the picture (the critical ones and the transparency), and is handed
// nothing more once the picture's last row is complete; a picture whose
// decoding would need more than `decoder_budget` bytes of heap is refused.
bool decode_png(const unsigned char* bytes, std::size_t size, const PngHeader& header,
                std::size_t decoder_budget, Picture& picture, std::string& reason,
                DecodeCost& cost);
// The same within png_decoder_budget(header).
bool decode_png(const unsigned char* bytes, std::size_t size, const PngHeader& header,
                Picture& picture, std::string& reason);

// Reads, checks and decodes a picture file in one go.
bool load_png_file(const std::string& path, const PngLimits& limits, Picture& picture,
                   std::string& reason);

}  // namespace luna_internal
