// A sprite that can touch other objects: a hit circle and a graze circle
// around (x, y), each with its own switch.
#pragma once

#include <cstdint>

#include "objects/spriteitem.h"

class ShootingObject : public SpriteItem {
 public:
  ShootingObject();
  ~ShootingObject() override;

  void SetHitSize(float size);
  void SetGrazeSize(float size);

  // True when both hit circles are switched on and overlap or touch.
  bool CheckCollision(const ShootingObject* other) const;
  // True when both graze circles are switched on and overlap or touch.
  bool CheckGraze(const ShootingObject* other) const;

  int32_t bullet_pattern;
  uint8_t graze_enable;
  uint8_t hit_enable;
  float hit_size;
  float hit_size_sq;
  float graze_size;
  float graze_size_sq;
};
