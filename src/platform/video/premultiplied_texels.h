// A texture's texels made ready for blending under one vertex colour, kept
// for the few colours the texture is drawn with. What a blended texel adds
// to the picture (its colour times the vertex colour, times the alpha that
// gives) depends on the texel and the colour alone: worked out once per
// texel, each pixel is left one product and a sum. The compositor fills the
// tables (raster_template.h); this only keeps them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

class PremultipliedTexels {
 public:
  // The table made for `color` from these texels, or null. `pixels` is
  // about how many pixels are to be painted with it: a table is made (by
  // `fill`, called as fill(table) with room for width x height texels) only
  // once the pixels asked for under a colour outnumber the texels, so that
  // making it pays. Texels other than those the tables were made from (a
  // texture loaded again into the same entry) drop every table.
  template <class Fill>
  const std::uint32_t* table_for(const std::uint32_t* texels, int width, int height,
                                 std::uint32_t color, std::int64_t pixels, const Fill& fill) {
    Table& table = slot_for(texels, width, height, color);
    if (!table.made) {
      table.demand += pixels;
      if (table.demand < static_cast<std::int64_t>(width) * height) return nullptr;
      table.texels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      fill(table.texels.data());
      table.made = true;
    }
    return table.texels.data();
  }

  // How many tables are made now.
  int tables_made() const;

 private:
  // A texture is drawn with a few colours at a time (a fading overlay
  // swings between two or three, bullets use white and two fixed alphas).
  static constexpr int TABLES = 4;

  struct Table {
    std::uint32_t color = 0;
    bool made = false;
    bool in_use = false;
    std::int64_t demand = 0;  // pixels asked for under this colour so far
    std::uint64_t last_use = 0;
    std::vector<std::uint32_t> texels;  // keeps its room when the slot is taken over
  };

  // The slot for `color`: its own, or the one used longest ago, emptied.
  Table& slot_for(const std::uint32_t* texels, int width, int height, std::uint32_t color);

  std::array<Table, TABLES> tables_;
  const std::uint32_t* source_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t uses_ = 0;
};

}  // namespace luna_internal
