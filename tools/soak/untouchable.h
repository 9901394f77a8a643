// When the ship cannot be hit: the soak clears its hit flag, as the tests
// do, so that long games reach later stages and full bullet lists as well
// as game overs.
#pragma once

#include <cstdint>
#include <random>

class GameDirector;

class Untouchable {
 public:
  // Untouchable in every `one_game_in`-th game, until it reaches a stage
  // drawn from `stages` or has played `longest_play` frames.
  Untouchable(std::uint64_t seed, long one_game_in, std::uniform_int_distribution<int> stages,
              long longest_play);

  // Call after every frame; `new_game` when that frame started one.
  void AfterFrame(GameDirector& director, bool new_game);

 private:
  std::mt19937_64 generator;
  long one_game_in;
  std::uniform_int_distribution<int> stages;
  long longest_play;
  long games = 0;
  bool active = false;
  int target_stage = 0;
  long play_frames = 0;
};
