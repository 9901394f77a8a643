#include "bullets/bulletbase.h"

namespace {

constexpr double PLAYFIELD_WIDTH = 448.0;
constexpr double PLAYFIELD_HEIGHT = 480.0;
// One full turn in angle units.
constexpr int32_t FULL_TURN = 65536;

double wide(float value) {
  return static_cast<double>(value);
}

}  // namespace

BulletBase::BulletBase()
    : direction(0.0f),
      angle(0.0f),
      speed(1.0f),
      turn(0.0f),
      accel(0.0f),
      turn_accel(0.0f),
      spin(0.0f),
      speed_max(0.0f),
      angle_max(0.0f),
      life(0),
      prev(nullptr),
      next(nullptr) {}

BulletBase::~BulletBase() = default;

bool BulletBase::Tick() {
  // Acceleration runs only while below the limit, so the last step may
  // overshoot it; braking stops at 0.
  if (speed_max > speed) {
    speed = static_cast<float>(wide(speed) + wide(accel));
    if (speed < 0.0f) speed = 0.0f;
  }

  turn = static_cast<float>(wide(turn) + wide(turn_accel));

  // The limit is tested before the step and with its stored sign: with a
  // positive limit an angle that has gone negative never moves again.
  if (angle >= 0.0f) {
    if (angle_max > angle) angle = static_cast<float>(wide(angle) + wide(turn));
  } else {
    if (angle_max < angle) angle = static_cast<float>(wide(angle) + wide(turn));
  }

  // The remainder keeps the sign of the spun angle (-65535..65535), and the
  // truncation means a spin under one unit never moves a positive rot_z.
  const auto spun = static_cast<int32_t>(wide(rot_z) + wide(spin));
  rot_z = static_cast<float>(spun % FULL_TURN);

  const auto heading = static_cast<int32_t>(wide(angle) + wide(direction));
  x = static_cast<float>(wide(x) + wide(LunaMath::Cos(heading)) * wide(speed));
  y = static_cast<float>(wide(y) + wide(LunaMath::Sin(heading)) * wide(speed));

  // In while any part of the box overlaps the open playfield.
  const double half_w = width * 0.5;
  const double half_h = height * 0.5;
  const bool out = wide(x) + half_w <= 0.0 || wide(x) - half_w >= PLAYFIELD_WIDTH ||
                   wide(y) + half_h <= 0.0 || wide(y) - half_h >= PLAYFIELD_HEIGHT;

  if (life > 0) {
    --life;
    return !out;
  }
  life = 0;
  return false;
}
