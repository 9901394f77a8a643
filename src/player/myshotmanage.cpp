/*
 * Cycles one reusable shot: Shoot claims it through busy, Tick moves it with BulletBase::Tick, and
 * the end of the flight or of a wait frees it.
 */
#include "player/myshotmanage.h"

MyShotManage::MyShotManage() : busy(0), wait(0) {}

MyShotManage::~MyShotManage() = default;

bool MyShotManage::Shoot(MyShipManage* ship) {
  if (busy == 1) return false;
  width = 16;
  height = 32;
  z = 8;
  alpha = 1.0f;
  src_x = 16;
  src_y = 0;
  src_w = 16;
  src_h = 32;
  rot_z = 0.0f;
  centered = 1;
  active = 1;
  visible = 1;
  SetHitSize(4.0f);
  SetGrazeSize(4.0f);
  hit_enable = 1;
  x = ship->x;
  y = ship->y - 4.0f;
  direction = 49152.0f;  // straight up
  angle = 0.0f;
  turn = 0.0f;
  turn_accel = 0.0f;
  angle_max = 0.0f;
  spin = 0.0f;
  speed = 1.0f;
  accel = 0.2f;
  speed_max = 20.0f;
  life = 600;
  prev = nullptr;
  next = nullptr;
  busy = 1;
  return true;
}

bool MyShotManage::Tick() {
  // A wait suspends flight: after SetWait(3), two ticks return true and the third frees the shot
  // and returns false.
  if (wait != 0) {
    --wait;
    if (wait > 0) return true;
    busy = 0;
    active = 0;
    visible = 0;
    hit_enable = 0;
    return false;
  }
  if (busy == 0) return false;

  const bool flying = BulletBase::Tick();
  busy = flying ? 1 : 0;
  if (!flying) {
    active = 0;
    visible = 0;
    hit_enable = 0;
  }
  return flying;
}

// Leaves busy untouched, so Shoot is refused during the wait only if the shot was already fired.
void MyShotManage::SetWait(int frames) {
  wait = frames;
  visible = 0;
}
