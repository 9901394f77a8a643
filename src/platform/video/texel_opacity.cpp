/*
 * Packs the alpha-255 test of each texel into 64-bit words, every row starting a new word, so that
 * a rectangle query compares masked words instead of single texels.
 */
#include "platform/video/texel_opacity.h"

#include <cstddef>

namespace luna_internal {

std::vector<std::uint64_t> opaque_texel_bits(const std::vector<std::uint32_t>& argb, int width,
                                             int height) {
  const int words = opacity_words_per_row(width);
  // The words start at zero, so padding bits past the width stay clear and would fail a query
  // reaching them.
  std::vector<std::uint64_t> bits(static_cast<std::size_t>(words) *
                                  static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = argb.data() + static_cast<std::ptrdiff_t>(y) * width;
    std::uint64_t* out = bits.data() + static_cast<std::ptrdiff_t>(y) * words;
    for (int x = 0; x < width; ++x) {
      if (row[x] >> 24 == 255) out[x / 64] |= std::uint64_t{1} << (x % 64);
    }
  }
  return bits;
}

bool texels_opaque(const std::uint64_t* bits, int width, int first, int last, int top, int bottom) {
  const int words = opacity_words_per_row(width);
  const int first_word = first / 64;
  const int last_word = last / 64;
  const std::uint64_t all = ~std::uint64_t{0};
  // Columns 60..70 span words 0 and 1: first_mask keeps bits 60 to 63, last_mask shifts by 57 and
  // keeps bits 0 to 6.
  const std::uint64_t first_mask = all << (first % 64);
  const std::uint64_t last_mask = all >> (63 - last % 64);
  for (int y = top; y <= bottom; ++y) {
    const std::uint64_t* row = bits + static_cast<std::ptrdiff_t>(y) * words;
    for (int w = first_word; w <= last_word; ++w) {
      std::uint64_t wanted = all;
      // Both masks apply when one word holds the span: columns 3..5 leave bits 3 to 5.
      if (w == first_word) wanted &= first_mask;
      if (w == last_word) wanted &= last_mask;
      if ((row[w] & wanted) != wanted) return false;
    }
  }
  return true;
}

}  // namespace luna_internal
