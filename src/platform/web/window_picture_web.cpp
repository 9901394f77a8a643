// The CPU canvas's picture on a browser page: converted to RGBA in a
// buffer of the program's own memory, which the page puts on its 2D canvas
// without copying it first (tools/web/page/picture.js), the changed rows
// alone. The buffer is made once; no frame allocates, here or on the page.
#include <cstdint>
#include <vector>

#include "platform/video/window_picture.h"
#include "platform/web/page.h"
#include "platform/web/page_picture.h"

namespace {

// The RGBA picture handed to the page, kept from frame to frame: the
// page's ImageData looks at it where it is, and the next frame is compared
// with it. Made all zero, which no converted pixel is (they are opaque), so
// that the first frame is drawn whole.
std::vector<std::uint32_t> page_rgba;

}  // namespace

namespace luna_internal {

bool window_picture_show(Canvas& canvas) {
  if (page_rgba.size() != canvas.pixels.size()) page_rgba.assign(canvas.pixels.size(), 0);
  const RowBand changed =
      page_picture_update(canvas.pixels.data(), page_rgba.data(), canvas.width, canvas.height);
  // Called when nothing changed too: the page redraws all of it when its
  // canvas was resized (and so cleared) since the last frame.
  velquor_page_picture(page_rgba.data(), canvas.width, canvas.height, changed.top, changed.bottom);
  return true;
}

}  // namespace luna_internal
