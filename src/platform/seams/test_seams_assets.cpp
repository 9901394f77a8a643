// Test seam: decoding a picture file without a device, the way textures are
// decoded, so tests can compare and inspect the game's images texel by texel.
#include "platform/data/png_decode.h"
#include "platform/luna_test.h"

namespace LunaTest {

bool LoadImagePixels(const std::string& path, std::vector<unsigned long>& argb, int& width,
                     int& height) {
  luna_internal::Picture picture;
  std::string reason;
  if (!luna_internal::load_png_file(path, luna_internal::PngLimits(), picture, reason))
    return false;
  width = picture.width;
  height = picture.height;
  argb.assign(picture.argb.begin(), picture.argb.end());
  return true;
}

}  // namespace LunaTest
