// An object that moves by itself on a polar heading (direction + angle),
// with accelerating speed and turn, a sprite spin and a life in frames.
#pragma once

#include <cstdint>

#include "objects/shootingobject.h"

class BulletBase : public ShootingObject {
 public:
  BulletBase();
  ~BulletBase() override;

  // Advances one frame; false once the object has left the playfield or
  // its life had already run out. Never deletes the object or clears flags.
  bool Tick();

  float direction;
  float angle;
  float speed;
  float turn;
  float accel;
  float turn_accel;
  float spin;
  float speed_max;
  float angle_max;
  int32_t life;
  // Links owned by the bullet list; null while the object is not in it.
  BulletBase* prev;
  BulletBase* next;
};
