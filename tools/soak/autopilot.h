// A seeded random player for long headless runs: it moves, taps fire,
// pauses, mashes keys, waggles an injected joystick and waits on the title
// and through the game-over pause, all through the layer's input seams.
#pragma once

#include <cstdint>
#include <random>

class Autopilot {
 public:
  explicit Autopilot(std::uint64_t seed);

  // Sets the injected keys and joystick for the next frame of `scene`.
  // `ship_x` is where the ship stands and `target_x` where it should stand
  // to hit an enemy (negative when there is none).
  void Steer(int scene, float ship_x, float target_x);

 private:
  enum Action { IDLE, LEFT, RIGHT, WEAVE_AND_FIRE, FIRE_ONLY, MASH, JOYSTICK, HUNT };

  void choose_action(int scene);
  void apply_action(float ship_x, float target_x);
  void hunt(float ship_x, float target_x);
  int frames_between(int low, int high);
  bool chance(int percent);

  std::mt19937_64 generator;
  Action action = IDLE;
  int frames_left = 0;
  int frame_in_action = 0;
  // Fire is tapped, never held: only a fresh press fires.
  int fire_period = 8;
};
