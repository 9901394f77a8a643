// Any bytes through the PNG structure check, and what passes it through
// the decoder: a passed picture always decodes to its header's size or is
// refused with a reason.
#include <cstdlib>

#include "platform/data/png_check.h"
#include "platform/data/png_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  luna_internal::PngHeader header;
  const char* damage = nullptr;
  if (!luna_internal::check_png(data, size, luna_internal::PngLimits(), header, damage)) {
    if (damage == nullptr) std::abort();
    return 0;
  }
  luna_internal::Picture picture;
  std::string reason;
  if (luna_internal::decode_png(data, size, header, picture, reason)) {
    if (picture.argb.size() != static_cast<std::size_t>(header.width) * header.height) std::abort();
  } else if (reason.empty() || !picture.argb.empty()) {
    std::abort();
  }
  return 0;
}
