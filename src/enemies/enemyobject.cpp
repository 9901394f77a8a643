/*
 * Keeps an enemy's source rectangle on the texture in step with its state: walking picks one of
 * two frames, and after Hit each Tick forces the explosion frame until hit_state is cleared.
 */
#include "enemies/enemyobject.h"

namespace {

// Layout of the enemy texture: one 48-texel band per character, two walk
// frames 32 texels wide, then the explosion frame.
constexpr int32_t BAND_HEIGHT = 48;
constexpr int32_t FRAME_WIDTH = 32;
constexpr int32_t EXPLOSION_SRC_X = 64;
constexpr int32_t EXPLOSION_FRAMES = 15;

}  // namespace

EnemyObject::EnemyObject() : hit_state(0), hit_count(0), walk_pattern(0), character(0), score(0) {}

EnemyObject::~EnemyObject() = default;

void EnemyObject::Init() {
  hit_state = 0;
  hit_count = 0;
}

void EnemyObject::SetWalkPattern(int pattern) {
  walk_pattern = pattern;
  src_x = (walk_pattern % 2) * FRAME_WIDTH;
  src_y = character * BAND_HEIGHT;
}

void EnemyObject::SetCharactor(int character_row) {
  character = character_row;
  src_x = (walk_pattern % 2) * FRAME_WIDTH;
  src_y = character * BAND_HEIGHT;
}

void EnemyObject::Hit() {
  hit_state = 1;
  hit_count = EXPLOSION_FRAMES;
  hit_enable = 0;
}

bool EnemyObject::Tick() {
  if (hit_state != 1) return true;
  src_x = EXPLOSION_SRC_X;
  src_y = character * BAND_HEIGHT;
  // Hit sets 15, so fifteen calls return true and the sixteenth false; hit_state stays 1 here, and
  // the convoy clears it when it removes the enemy.
  if (hit_count > 0) {
    --hit_count;
    return true;
  }
  return false;
}

void EnemyObject::SetScore(int points) {
  score = points;
}

int EnemyObject::GetScore() const {
  return score;
}
