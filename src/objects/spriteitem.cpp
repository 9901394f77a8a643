#include "objects/spriteitem.h"

namespace {

// Truncates a float angle towards zero. A negative angle is passed on as
// it is, in two's complement: the draw calls use only its low 16 bits.
unsigned long angle_word(float angle) {
  return static_cast<unsigned long>(static_cast<long>(angle));
}

// White with the item's opacity, clamped to 0..1, as the alpha byte.
unsigned long colour_word(float alpha) {
  float opacity = alpha;
  if (opacity > 1.0f) opacity = 1.0f;
  // Written as "not at least 0" so that a NaN opacity also draws invisible
  // instead of reaching an undefined float-to-integer conversion.
  if (!(opacity >= 0.0f)) opacity = 0.0f;
  const auto n = static_cast<unsigned long>(static_cast<double>(opacity) * 255.0);
  return (n << 24) | 0x00FFFFFFul;
}

}  // namespace

SpriteItem::SpriteItem()
    : x(0.0f),
      y(0.0f),
      width(0),
      height(0),
      z(0),
      alpha(1.0f),
      src_x(0),
      src_y(0),
      src_w(0),
      src_h(0),
      rot_z(0.0f),
      rot_x(0.0f),
      rot_y(0.0f),
      centered(0),
      active(0),
      visible(0),
      sprite(INVALID_HANDLE) {}

SpriteItem::~SpriteItem() = default;

void SpriteItem::SetLunaSprite(LSPRITE sprite_handle) {
  sprite = sprite_handle;
}

int SpriteItem::Display() {
  if (sprite == INVALID_HANDLE) return 0;
  if (visible == 0 || active == 0) return 1;

  LUNARECT dst{x, y, static_cast<float>(width), static_cast<float>(height)};
  if (centered == 1) {
    // Half sizes in floating point: an odd width gives a half-pixel edge.
    dst.x = static_cast<float>(static_cast<double>(x) - width * 0.5);
    dst.y = static_cast<float>(static_cast<double>(y) - height * 0.5);
  }
  LUNARECT src{static_cast<float>(src_x), static_cast<float>(src_y), static_cast<float>(src_w),
               static_cast<float>(src_h)};
  const unsigned long colour = colour_word(alpha);
  const auto depth = static_cast<float>(z);

  // Exact comparisons on purpose: any tilt, however small, takes the 3D
  // call, and any in-plane rotation the rotating call, even if it truncates
  // to angle 0.
  if (rot_x != 0.0f || rot_y != 0.0f) {
    LunaSprite::DrawSquareRotateXYZ(sprite, &dst, depth, &src, colour, angle_word(rot_x),
                                    angle_word(rot_y), angle_word(rot_z), 1);
  } else if (rot_z != 0.0f) {
    LunaSprite::DrawSquareRotate(sprite, &dst, depth, &src, colour, angle_word(rot_z), 1);
  } else {
    LunaSprite::DrawSquare(sprite, &dst, depth, &src, colour, 1);
  }
  return 1;
}
