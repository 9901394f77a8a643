// Which parts of a frame the picture already holds: a region under a cover
// whose cover, and every later step that meets it, are the same as the
// last frame's paints the same pixels, and can be left as it is.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"
#include "platform/video/frame_record.h"

namespace luna_internal {

// Adds to `kept` (at most `room` of them, each of order KEPT_ORDER) the
// rectangles that `now` paints exactly as `last` did. Proven by the steps
// alone: the same paint (textures by version, blending, colour) with the
// same vertices, in the same order, for every step that may touch a
// rectangle after the cover under it. Where that takes more than a few
// steps, the region is not kept.
void find_unchanged(const FrameRecord& now, const FrameRecord& last, std::size_t room,
                    std::vector<Cover>& kept);

}  // namespace luna_internal
