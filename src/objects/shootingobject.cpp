#include "objects/shootingobject.h"

#include <cmath>

namespace {

// Whether two circles of combined radius r around the objects' positions
// overlap or touch. Done in double from the stored floats so that touching
// circles are judged exactly.
bool circles_touch(const ShootingObject& a, const ShootingObject& b, double r) {
  const double dx = std::fabs(static_cast<double>(a.x) - static_cast<double>(b.x));
  const double dy = std::fabs(static_cast<double>(a.y) - static_cast<double>(b.y));
  // Strict: a difference of exactly r must reach the distance test, where
  // touching counts as a hit.
  if (dx > r) return false;
  if (dy > r) return false;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace

ShootingObject::ShootingObject()
    : bullet_pattern(0),
      graze_enable(0),
      hit_enable(0),
      hit_size(0.0f),
      hit_size_sq(0.0f),
      graze_size(0.0f),
      graze_size_sq(0.0f) {}

ShootingObject::~ShootingObject() = default;

void ShootingObject::SetHitSize(float size) {
  hit_size = size;
  hit_size_sq = size * size;
}

void ShootingObject::SetGrazeSize(float size) {
  graze_size = size;
  graze_size_sq = size * size;
}

bool ShootingObject::CheckCollision(const ShootingObject* other) const {
  if (hit_enable == 0) return false;
  if (other->hit_enable == 0) return false;
  const double r = static_cast<double>(other->hit_size) + static_cast<double>(hit_size);
  return circles_touch(*this, *other, r);
}

bool ShootingObject::CheckGraze(const ShootingObject* other) const {
  if (graze_enable == 0) return false;
  if (other->graze_enable == 0) return false;
  const double r = static_cast<double>(other->graze_size) + static_cast<double>(graze_size);
  return circles_touch(*this, *other, r);
}
