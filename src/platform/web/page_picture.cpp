#include "platform/web/page_picture.h"

namespace luna_internal {

bool page_picture_from_argb(const std::uint32_t* argb, std::uint32_t* rgba, std::size_t count) {
  // One pass of shifts, masks and compares over whole words, which the
  // compiler turns into SIMD (four pixels a step in WebAssembly's 128-bit
  // lanes): no branch in the loop.
  std::uint32_t differs = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = argb[i];
    const std::uint32_t converted =
        0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
    differs |= converted ^ rgba[i];
    rgba[i] = converted;
  }
  return differs != 0;
}

RowBand page_picture_update(const std::uint32_t* argb, std::uint32_t* rgba, int width, int height) {
  const std::size_t row_words = static_cast<std::size_t>(width);
  int top = -1;
  int bottom = 0;
  for (int y = 0; y < height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * row_words;
    if (!page_picture_from_argb(argb + at, rgba + at, row_words)) continue;
    if (top < 0) top = y;
    bottom = y + 1;
  }
  return top < 0 ? RowBand{} : RowBand{top, bottom};
}

}  // namespace luna_internal
