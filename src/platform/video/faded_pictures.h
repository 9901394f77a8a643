// Opaque quads as a quad of one alpha blended right over them leaves them,
// kept from frame to frame. In play the playfield's base picture is the
// same every frame and the turned overlay over it swings between two
// alphas: what each alpha keeps of the base is worked out once, and the
// overlay then adds its texels to that, so the base is neither painted
// nor read back.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

// What a kept picture is made from: the opaque quad's six vertices and
// texture, the share of it the quad over it keeps (255 - its alpha), and
// the size of the picture it is painted into.
struct FadedKey {
  SDL_Vertex under[6];
  std::uint64_t texture_version;
  bool blending;
  std::uint32_t rest;
  int width;
  int height;

  bool operator==(const FadedKey& other) const;
};

class FadedPictures {
 public:
  // The kept picture for `key`, of `size` words; `made` tells whether it
  // already holds what the key says. If it does not, the slot used longest
  // ago is given over to the key, and the caller must fill it.
  std::uint32_t* picture_for(const FadedKey& key, std::size_t size, bool& made);
  // Forgets every picture, keeping their room.
  void forget();

 private:
  // The overlay's two alternating alphas.
  static constexpr int SLOTS = 2;

  struct Slot {
    FadedKey key{};
    bool in_use = false;
    std::uint64_t last_use = 0;
    std::vector<std::uint32_t> pixels;  // keeps its room when the slot is taken over
  };

  std::array<Slot, SLOTS> slots_;
  std::uint64_t uses_ = 0;
};

}  // namespace luna_internal
