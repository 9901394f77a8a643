// The picture a browser page is handed each frame: the CPU canvas's ARGB
// words as the RGBA bytes an ImageData holds. Plain arithmetic, so that it
// is tested on the desktop too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/layer_only.h"

namespace luna_internal {

// `count` ARGB words into the words of RGBA bytes (red first in memory on
// a little-endian machine, as WebAssembly always is), every one opaque:
// the page's canvas would blend a pixel whose alpha the compositor left
// below 255, where the desktop's window ignores it.
void page_picture_from_argb(const std::uint32_t* argb, std::uint32_t* rgba, std::size_t count);

}  // namespace luna_internal
