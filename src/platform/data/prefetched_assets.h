// The layer's side of the asset prefetch (asset_prefetch.h): started with
// the window, drawn on by the texture and sound loaders, ended at the
// first frame or with the window.
#pragma once

#include <string>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/data/png_decode.h"

namespace luna_internal {

// Starts decoding the files of the texture and sound folders that
// Luna::Init named; call before the window is made.
void prefetch_start();
// Waits for the worker and drops whatever was not taken.
void prefetch_end();

// A picture file read, checked and decoded: from the prefetch where it
// holds that very file, otherwise read now (load_png_file, with its words
// for every refusal).
bool load_picture(const std::string& path, const PngLimits& limits, Picture& picture,
                  std::string& reason);
// The prefetched canonical WAV of `path`, if it holds that very file.
bool take_prefetched_sound(const std::string& path, std::vector<unsigned char>& wav);

}  // namespace luna_internal
