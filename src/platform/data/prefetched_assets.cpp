#include "platform/data/prefetched_assets.h"

#include "platform/data/data_path.h"
#include "platform/run/layer_state.h"

namespace luna_internal {

void prefetch_start() {
  layer.prefetch.Start(data_folder(PATH_TEXTURE), data_folder(PATH_SOUND));
}

void prefetch_end() {
  layer.prefetch.Clear();
}

bool load_picture(const std::string& path, const PngLimits& limits, Picture& picture,
                  std::string& reason) {
  if (layer.prefetch.TakePicture(path, limits, picture)) return true;
  return load_png_file(path, limits, picture, reason);
}

bool take_prefetched_sound(const std::string& path, std::vector<unsigned char>& wav) {
  return layer.prefetch.TakeSound(path, wav);
}

bool prefetched_sound_format(WavFormat& format) {
  return layer.prefetch.CommonSoundFormat(format);
}

}  // namespace luna_internal
