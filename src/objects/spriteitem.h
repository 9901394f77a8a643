// The base of everything the game draws: one textured rectangle with its
// position, size, texture region, rotation, opacity, flags and batch.
#pragma once

#include <cstdint>

#include "platform/luna.h"

class SpriteItem {
 public:
  SpriteItem();
  virtual ~SpriteItem();

  // Queues this item's one quad into its batch for the current frame.
  // 0 when the item has no batch, 1 otherwise (drawn or skipped).
  virtual int Display();

  void SetLunaSprite(LSPRITE sprite_handle);

  float x;
  float y;
  int32_t width;
  int32_t height;
  int32_t z;
  float alpha;
  int32_t src_x;
  int32_t src_y;
  int32_t src_w;
  int32_t src_h;
  float rot_z;
  float rot_x;
  float rot_y;
  uint8_t centered;
  uint8_t active;
  uint8_t visible;
  LSPRITE sprite;
};
