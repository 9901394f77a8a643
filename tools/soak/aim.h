// Where the autopilot should stand to hit an enemy: the lowest enemy still
// above the ship, led by how far it will march while the shot climbs.
#pragma once

#include <array>

#include "enemies/convoymanage.h"

class Aim {
 public:
  // Call once per frame. Negative when no enemy can be reached.
  float Target(const ConvoyManage& convoy, float ship_y);

 private:
  static constexpr int HISTORY = 32;
  std::array<std::array<float, HISTORY>, ConvoyManage::ENEMY_COUNT> seen{};
  long frames = 0;
};
