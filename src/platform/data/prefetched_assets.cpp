/*
 * Keeps one file-local AssetPrefetch behind free functions, so the loaders share its results
 * without seeing it; a picture it lacks is read here on the spot, while a missing sound is left to
 * the caller.
 */
#include "platform/data/prefetched_assets.h"

#include "platform/data/asset_prefetch.h"
#include "platform/data/data_path.h"

namespace luna_internal {

namespace {

// What the worker decoded; empty but while a run starts.
AssetPrefetch asset_prefetch;

}  // namespace

void prefetch_start() {
  asset_prefetch.Start(data_folder(PATH_TEXTURE), data_folder(PATH_SOUND));
}

void prefetch_end() {
  asset_prefetch.Clear();
}

bool load_picture(const std::string& path, const PngLimits& limits, Picture& picture,
                  std::string& reason) {
  // A hit leaves `reason` as the caller passed it, since only the direct read below receives it.
  if (asset_prefetch.TakePicture(path, limits, picture)) return true;
  return load_png_file(path, limits, picture, reason);
}

bool take_prefetched_sound(const std::string& path, std::vector<unsigned char>& wav) {
  return asset_prefetch.TakeSound(path, wav);
}

}  // namespace luna_internal
