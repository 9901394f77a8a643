#include "autopilot.h"

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

// Scene numbers as the director counts them.
constexpr int SCENE_TITLE = 1;
constexpr int SCENE_GAME_OVER = 4;

constexpr unsigned long ALL_KEYS[] = {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT,
                                      DIK_Z,  DIK_X,    DIK_C,    DIK_V};
constexpr long FULL_DEFLECTION = 32767;
// Close enough to the aiming point to fire.
constexpr float AIM_TOLERANCE = 4.0f;

void release_all() {
  for (unsigned long key : ALL_KEYS) LunaTest::SetKey(key, false);
  LunaTest::SetJoystick(false, 0, 0, 0);
}

}  // namespace

Autopilot::Autopilot(std::uint64_t seed) : generator(seed) {}

int Autopilot::frames_between(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(generator);
}

bool Autopilot::chance(int percent) {
  return frames_between(1, 100) <= percent;
}

void Autopilot::choose_action(int scene) {
  frame_in_action = 0;
  fire_period = frames_between(2, 20);
  // On the title and through the game-over pause the player mostly waits,
  // so both screens run to their natural end as well as being cut short.
  if ((scene == SCENE_TITLE || scene == SCENE_GAME_OVER) && chance(70)) {
    action = IDLE;
    frames_left = frames_between(10, 200);
    return;
  }
  const int roll = frames_between(0, 99);
  if (roll < 10) {
    action = IDLE;
  } else if (roll < 40) {
    action = HUNT;
  } else if (roll < 50) {
    action = LEFT;
  } else if (roll < 60) {
    action = RIGHT;
  } else if (roll < 80) {
    action = WEAVE_AND_FIRE;
  } else if (roll < 85) {
    action = FIRE_ONLY;
  } else if (roll < 92) {
    action = MASH;
  } else {
    action = JOYSTICK;
  }
  frames_left = frames_between(5, 120);
}

void Autopilot::hunt(float ship_x, float target_x) {
  // Where the shot will meet an enemy; a random pad alone almost never
  // downs the last, fastest enemies before the convoy marches past the
  // ship, and the later stages would never be seen.
  if (target_x < 0.0f) return;
  if (target_x < ship_x - AIM_TOLERANCE) {
    LunaTest::SetKey(DIK_LEFT, true);
  } else if (target_x > ship_x + AIM_TOLERANCE) {
    LunaTest::SetKey(DIK_RIGHT, true);
  } else {
    // A tap: released on every other frame so that each press is fresh.
    LunaTest::SetKey(DIK_Z, frame_in_action % 2 == 0);
  }
}

void Autopilot::apply_action(float ship_x, float target_x) {
  release_all();
  const bool fire_now = frame_in_action % fire_period == 0;
  switch (action) {
    case IDLE:
      break;
    case LEFT:
      LunaTest::SetKey(DIK_LEFT, true);
      break;
    case RIGHT:
      LunaTest::SetKey(DIK_RIGHT, true);
      break;
    case WEAVE_AND_FIRE:
      LunaTest::SetKey((frame_in_action / 30) % 2 == 0 ? DIK_LEFT : DIK_RIGHT, true);
      LunaTest::SetKey(DIK_Z, fire_now);
      break;
    case FIRE_ONLY:
      LunaTest::SetKey(DIK_Z, fire_now);
      break;
    case MASH:
      for (unsigned long key : ALL_KEYS) LunaTest::SetKey(key, chance(50));
      break;
    case JOYSTICK: {
      std::uniform_int_distribution<long> axis(-FULL_DEFLECTION, FULL_DEFLECTION);
      const long x = axis(generator);
      const long y = axis(generator);
      const unsigned long buttons = fire_now ? 1u : 0u;
      LunaTest::SetJoystick(true, x, y, buttons);
      break;
    }
    case HUNT:
      hunt(ship_x, target_x);
      break;
  }
}

void Autopilot::Steer(int scene, float ship_x, float target_x) {
  if (frames_left <= 0) choose_action(scene);
  apply_action(ship_x, target_x);
  --frames_left;
  ++frame_in_action;
}
