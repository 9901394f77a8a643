#include "aim.h"

#include <cmath>

namespace {

// The player's shot leaves at speed 1 and gains 0.2 a frame.
constexpr float SHOT_SPEED = 1.0f;
constexpr float SHOT_ACCEL = 0.2f;
constexpr float PLAYFIELD_LEFT = 24.0f;
constexpr float PLAYFIELD_RIGHT = 424.0f;

// Frames the shot needs to climb `distance` pixels.
float climb_frames(float distance) {
  return (-SHOT_SPEED + std::sqrt(SHOT_SPEED * SHOT_SPEED + 2.0f * SHOT_ACCEL * distance)) /
         SHOT_ACCEL;
}

// Folds a position that ran past an edge back inside, as the march turns.
float fold(float x) {
  const float span = PLAYFIELD_RIGHT - PLAYFIELD_LEFT;
  float offset = std::fmod(x - PLAYFIELD_LEFT, 2.0f * span);
  if (offset < 0.0f) offset += 2.0f * span;
  return PLAYFIELD_LEFT + (offset <= span ? offset : 2.0f * span - offset);
}

}  // namespace

float Aim::Target(const ConvoyManage& convoy, float ship_y) {
  const int slot = static_cast<int>(frames % HISTORY);
  const int oldest = static_cast<int>((frames + 1) % HISTORY);
  const bool history_full = frames >= HISTORY - 1;
  ++frames;
  int lowest = -1;
  for (int i = 0; i < ConvoyManage::ENEMY_COUNT; ++i) {
    const EnemyObject& e = convoy.enemies[i];
    seen[i][slot] = e.x;
    if (e.active != 1 || e.hit_enable == 0 || e.y >= ship_y) continue;
    if (lowest < 0 || e.y > convoy.enemies[lowest].y) lowest = i;
  }
  if (lowest < 0) return -1.0f;
  const EnemyObject& e = convoy.enemies[lowest];
  const float speed = history_full ? (e.x - seen[lowest][oldest]) / (HISTORY - 1) : 0.0f;
  return fold(e.x + speed * climb_frames(ship_y - e.y));
}
