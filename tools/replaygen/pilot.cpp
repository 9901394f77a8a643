#include "pilot.h"

#include <cmath>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/bonusshipmanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"

namespace {

constexpr unsigned long PILOT_KEYS[] = {DIK_LEFT, DIK_RIGHT, DIK_Z};
// Close enough to the aiming point to fire.
constexpr float AIM_TOLERANCE = 4.0f;
// Frames the title is left alone before the start button is pressed.
constexpr long TITLE_WAIT = 40;
// The player's shot leaves at speed 1 and gains 0.2 a frame.
constexpr float SHOT_SPEED = 1.0f;
constexpr float SHOT_ACCEL = 0.2f;

// How far ahead the pilot looks for bullets, and the room it wants left.
constexpr int LOOK_AHEAD_FRAMES = 14;
constexpr float SAFE_CLEARANCE = 6.0f;
constexpr float NEAR_ENOUGH = 160.0f;
constexpr float SHIP_STEP = 4.0f;
constexpr float SHIP_LEFT_LIMIT = 24.0f;
constexpr float SHIP_RIGHT_LIMIT = 424.0f;

// The least room between the ship, moving by `step` a frame, and any
// bullet over the next frames, each bullet carried on in a straight line.
float clearance(const GameDirector& director, float step) {
  const float ship_x = director.my_ship->x;
  const float ship_y = director.my_ship->y;
  const float ship_size = director.my_ship->hit_size;
  float least = 1e9f;
  for (const BulletBase* b = director.bullet_manage->head; b != nullptr; b = b->next) {
    if (b->hit_enable == 0) continue;
    if (std::fabs(b->x - ship_x) > NEAR_ENOUGH || std::fabs(b->y - ship_y) > NEAR_ENOUGH) continue;
    const auto heading = static_cast<long>(b->angle + b->direction);
    const float vx = LunaMath::Cos(heading) * b->speed;
    const float vy = LunaMath::Sin(heading) * b->speed;
    float x = ship_x;
    for (int k = 1; k <= LOOK_AHEAD_FRAMES; ++k) {
      x = std::fmin(SHIP_RIGHT_LIMIT, std::fmax(SHIP_LEFT_LIMIT, x + step));
      const float dx = b->x + vx * static_cast<float>(k) - x;
      const float dy = b->y + vy * static_cast<float>(k) - ship_y;
      least = std::fmin(least, std::sqrt(dx * dx + dy * dy) - b->hit_size - ship_size);
    }
  }
  return least;
}

float climb_frames(float distance) {
  return (-SHOT_SPEED + std::sqrt(SHOT_SPEED * SHOT_SPEED + 2.0f * SHOT_ACCEL * distance)) /
         SHOT_ACCEL;
}

void release_all() {
  for (unsigned long key : PILOT_KEYS) LunaTest::SetKey(key, false);
}

}  // namespace

Pilot::Pilot(std::uint64_t seed) : generator(seed) {}

void Pilot::Steer(const GameDirector& director) {
  ++frame;
  release_all();
  if (director.scene == SCENE_TITLE) {
    on_title();
  } else if (director.scene == SCENE_PLAY) {
    title_frames = 0;
    in_play(director);
  }
}

void Pilot::on_title() {
  // Held for a few frames: the game reads the keys once a frame.
  ++title_frames;
  LunaTest::SetKey(DIK_Z, title_frames > TITLE_WAIT && title_frames % 20 < 6);
}

float Pilot::bonus_target(const GameDirector& director, float ship_y) {
  const BonusShipManage& bonus = *director.bonus_ship;
  if (bonus.state == 0) {
    bonus_last_x = -1.0f;
    return -1.0f;
  }
  const float step = bonus_last_x < 0.0f ? 0.0f : bonus.x - bonus_last_x;
  bonus_last_x = bonus.x;
  return bonus.x + step * climb_frames(ship_y - bonus.y);
}

void Pilot::go_towards(float ship_x, float target_x) {
  if (target_x < ship_x - AIM_TOLERANCE) {
    LunaTest::SetKey(DIK_LEFT, true);
  } else if (target_x > ship_x + AIM_TOLERANCE) {
    LunaTest::SetKey(DIK_RIGHT, true);
  } else {
    // A tap: released every other frame, so that each press is fresh.
    LunaTest::SetKey(DIK_Z, frame % 2 == 0);
  }
}

bool Pilot::dodge(const GameDirector& director) {
  const float stay = clearance(director, 0.0f);
  if (stay > SAFE_CLEARANCE) return false;
  const float left = clearance(director, -SHIP_STEP);
  const float right = clearance(director, SHIP_STEP);
  if (stay >= left && stay >= right) return true;
  LunaTest::SetKey(left > right ? DIK_LEFT : DIK_RIGHT, true);
  return true;
}

void Pilot::in_play(const GameDirector& director) {
  const float ship_x = director.my_ship->x;
  const float ship_y = director.my_ship->y;
  const float enemy = aim.Target(*director.convoy, ship_y);
  const float bonus = bonus_target(director, ship_y);
  if (dodge(director)) return;
  if (weave_frames > 0) {
    --weave_frames;
    LunaTest::SetKey(weave_left ? DIK_LEFT : DIK_RIGHT, true);
    return;
  }
  // Now and then a short sidestep, so that seeds differ and bullets are
  // grazed as well as dodged or met.
  if (std::uniform_int_distribution<int>(0, 99)(generator) < 3) {
    weave_frames = std::uniform_int_distribution<int>(4, 30)(generator);
    weave_left = std::uniform_int_distribution<int>(0, 1)(generator) == 0;
    return;
  }
  if (bonus >= 0.0f) {
    go_towards(ship_x, bonus);
  } else if (enemy >= 0.0f) {
    go_towards(ship_x, enemy);
  }
}
