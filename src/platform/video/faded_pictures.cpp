#include "platform/video/faded_pictures.h"

#include <cstring>

namespace luna_internal {

static_assert(sizeof(SDL_Vertex) == 20, "a vertex compared by its bytes has no padding");

bool FadedKey::operator==(const FadedKey& other) const {
  // Vertices are compared by their bytes: SDL_Vertex has no padding, and
  // two that differ only as 0 and -0 merely miss the picture.
  return std::memcmp(under, other.under, sizeof under) == 0 &&
         texture_version == other.texture_version && blending == other.blending &&
         rest == other.rest && width == other.width && height == other.height;
}

std::uint32_t* FadedPictures::picture_for(const FadedKey& key, std::size_t size, bool& made) {
  ++uses_;
  Slot* oldest = &slots_[0];
  for (Slot& slot : slots_) {
    if (slot.in_use && slot.key == key && slot.pixels.size() == size) {
      slot.last_use = uses_;
      made = true;
      return slot.pixels.data();
    }
    if (!slot.in_use || (oldest->in_use && slot.last_use < oldest->last_use)) oldest = &slot;
  }
  oldest->key = key;
  oldest->in_use = true;
  oldest->last_use = uses_;
  oldest->pixels.resize(size);
  made = false;
  return oldest->pixels.data();
}

void FadedPictures::forget() {
  for (Slot& slot : slots_) slot.in_use = false;
}

}  // namespace luna_internal
