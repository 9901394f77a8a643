/*
 * Picks which of a texture's colour slots serves a draw; table_for then adds the draw's pixels to
 * that slot's demand and fills its table once that pays.
 */
#include "platform/video/premultiplied_texels.h"

namespace luna_internal {

int PremultipliedTexels::tables_made() const {
  int made = 0;
  for (const Table& table : tables_) made += table.made ? 1 : 0;
  return made;
}

PremultipliedTexels::Table& PremultipliedTexels::slot_for(const std::uint32_t* texels, int width,
                                                          int height, std::uint32_t color) {
  if (texels != source_ || width != width_ || height != height_) {
    for (Table& table : tables_) {
      table.in_use = false;
      table.made = false;
    }
    source_ = texels;
    width_ = width;
    height_ = height;
  }
  ++uses_;
  Table* oldest = &tables_[0];
  for (Table& table : tables_) {
    if (table.in_use && table.color == color) {
      table.last_use = uses_;
      return table;
    }
    // A free slot goes before a used one; with all in use, last used at 5, 2, 7 and 4, the second
    // is taken over.
    if (!table.in_use || (oldest->in_use && table.last_use < oldest->last_use)) oldest = &table;
  }
  oldest->color = color;
  oldest->made = false;
  oldest->in_use = true;
  // A colour that lost its slot has to earn its table again from zero.
  oldest->demand = 0;
  oldest->last_use = uses_;
  return *oldest;
}

}  // namespace luna_internal
