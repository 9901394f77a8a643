// A seeded player for recording replays: waits on the title, then hunts
// the enemies (and now and then the bonus ship) through the injected keys,
// weaving a little at random so that each seed plays its own game.
#pragma once

#include <cstdint>
#include <random>

#include "../soak/aim.h"

class GameDirector;

class Pilot {
 public:
  explicit Pilot(std::uint64_t seed);

  // Sets the injected keys for the next frame.
  void Steer(const GameDirector& director);

 private:
  void on_title();
  void in_play(const GameDirector& director);
  // Where the shot would meet the bonus ship, or negative if it is not out.
  float bonus_target(const GameDirector& director, float ship_y);
  void go_towards(float ship_x, float target_x);
  // Steps away from the nearest bullet falling onto the ship; false when
  // none is close.
  bool dodge(const GameDirector& director);

  std::mt19937_64 generator;
  Aim aim;
  long frame = 0;
  long title_frames = 0;
  float bonus_last_x = -1.0f;
  int weave_frames = 0;
  bool weave_left = false;
};
