/*
 * Runs a ship that crosses the playfield from a randomly chosen side and can be started again once
 * its run is over. SetCharactor picks the sprite row and must come before Start, which reads it.
 * Tick then moves and animates the ship, and a run ends when the inherited motion reports false or
 * CheckHit finds a collision. While state is 1, another Start is refused.
 */
#include "enemies/bonusshipmanage.h"

namespace {

constexpr int32_t SHIP_SIZE = 48;
constexpr float START_X_LEFT = 1.0f;
constexpr float START_X_RIGHT = 446.0f;
constexpr float HEADING_RIGHT = 0.0f;
// Half a unit short of a half turn; the motion truncates it to 32767,
// which gives the run a very slight downward drift.
constexpr float HEADING_LEFT = 32767.5f;
// The animation frame changes every this many ticks.
constexpr int32_t TICKS_PER_FRAME = 4;

}  // namespace

BonusShipManage::BonusShipManage() : state(0), anim_count(0), character(0), score(0) {}

BonusShipManage::~BonusShipManage() = default;

void BonusShipManage::SetCharactor(int character_row) {
  character = character_row;
  state = 0;
  active = 0;
  visible = 0;
  hit_enable = 0;
}

void BonusShipManage::SetScore(int points) {
  score = points;
}

int BonusShipManage::GetScore() const {
  return score;
}

bool BonusShipManage::Start() {
  if (state == 1) return false;
  const bool from_left = LunaMath::Rand(0, 1) == 1;

  width = SHIP_SIZE;
  height = SHIP_SIZE;
  z = 15;
  alpha = 1.0f;
  src_x = 0;
  src_y = character * SHIP_SIZE;
  src_w = SHIP_SIZE;
  src_h = SHIP_SIZE;
  rot_z = 0.0f;
  centered = 1;
  active = 1;
  visible = 1;
  SetHitSize(16.0f);
  SetGrazeSize(16.0f);
  hit_enable = 1;
  x = from_left ? START_X_LEFT : START_X_RIGHT;
  direction = from_left ? HEADING_RIGHT : HEADING_LEFT;
  y = 40.0f;
  angle = 0.0f;
  turn = 0.0f;
  accel = 0.0f;
  turn_accel = 0.0f;
  angle_max = 0.0f;
  spin = 0.0f;
  speed = 2.0f;
  speed_max = 5.0f;
  life = 3600;
  anim_count = 0;
  state = 1;
  return true;
}

bool BonusShipManage::GetState() const {
  return state != 0;
}

bool BonusShipManage::Tick() {
  const bool running = BulletBase::Tick();
  state = running ? 1 : 0;
  if (!running) {
    active = 0;
    visible = 0;
    hit_enable = 0;
    return false;
  }
  ++anim_count;
  // Integer division holds each image for four ticks: counts 1 to 3 give 0, 4 to 7 give 48, and 8
  // goes back to 0.
  src_x = ((anim_count / TICKS_PER_FRAME) % 2) * SHIP_SIZE;
  return true;
}

bool BonusShipManage::CheckHit(ShootingObject* other) {
  const bool hit = CheckCollision(other);
  if (hit) {
    active = 0;
    visible = 0;
    hit_enable = 0;
    state = 0;
    // The object that hit the ship is switched off as well, but not deleted here.
    other->active = 0;
    other->visible = 0;
    other->hit_enable = 0;
  }
  return hit;
}
