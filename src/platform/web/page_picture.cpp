#include "platform/web/page_picture.h"

namespace luna_internal {

void page_picture_from_argb(const std::uint32_t* argb, std::uint32_t* rgba, std::size_t count) {
  // One pass of shifts and masks over whole words, which the compiler
  // turns into SIMD (four pixels a step in WebAssembly's 128-bit lanes).
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = argb[i];
    rgba[i] = 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
  }
}

}  // namespace luna_internal
