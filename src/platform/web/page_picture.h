// The picture a browser page is handed each frame: the CPU canvas's ARGB
// words as the RGBA bytes an ImageData holds, and which rows of it changed
// since the frame before. Plain arithmetic, so that it is tested on the
// desktop too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Rows [top, bottom) of a picture; none when top == bottom.
struct RowBand {
  int top = 0;
  int bottom = 0;
};

// `count` ARGB words into the words of RGBA bytes (red first in memory on
// a little-endian machine, as WebAssembly always is), every one opaque:
// the page's canvas would blend a pixel whose alpha the compositor left
// below 255, where the desktop's window ignores it. True when any word of
// `rgba` changed.
bool page_picture_from_argb(const std::uint32_t* argb, std::uint32_t* rgba, std::size_t count);

// The whole `width` x `height` picture into `rgba`, which holds the one
// before: the rows that changed, from the first to the last of them. In
// play only the ships, the shots and the panel's figures move (a few dozen
// rows), on the title and in a pause hardly anything: the page redraws
// that much of its canvas alone.
RowBand page_picture_update(const std::uint32_t* argb, std::uint32_t* rgba, int width, int height);

}  // namespace luna_internal
