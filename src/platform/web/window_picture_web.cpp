// The CPU canvas's picture on a browser page: converted to RGBA in a
// buffer of the program's own memory, which the page puts on its 2D canvas
// without copying it first (tools/web/page/picture.js). The buffer is made
// once; no frame allocates, here or on the page.
#include <cstdint>
#include <vector>

#include "platform/video/window_picture.h"
#include "platform/web/page.h"
#include "platform/web/page_picture.h"

namespace {

// The RGBA bytes handed to the page, kept from frame to frame: the page's
// ImageData looks at them where they are.
std::vector<std::uint32_t> page_rgba;

}  // namespace

namespace luna_internal {

bool window_picture_show(Canvas& canvas) {
  if (page_rgba.size() != canvas.pixels.size()) page_rgba.resize(canvas.pixels.size());
  page_picture_from_argb(canvas.pixels.data(), page_rgba.data(), page_rgba.size());
  velquor_page_picture(page_rgba.data(), canvas.width, canvas.height);
  return true;
}

}  // namespace luna_internal
