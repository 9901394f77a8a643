// Which texels of a texture are opaque, one bit each, worked out once when
// the texture is loaded: the CPU canvas then tells a quad that hides what
// is under it, or a span it may store without blending, by its texel
// rectangle alone.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Words of opacity bits a row of `width` texels takes.
inline int opacity_words_per_row(int width) {
  return (width + 63) / 64;
}

// Bit x % 64 of word x / 64 of each row: texel x of that row has alpha 255.
std::vector<std::uint64_t> opaque_texel_bits(const std::vector<std::uint32_t>& argb, int width,
                                             int height);

// True when every texel of columns first..last of rows top..bottom (all
// included, inside the texture) is opaque.
bool texels_opaque(const std::uint64_t* bits, int width, int first, int last, int top, int bottom);

}  // namespace luna_internal
