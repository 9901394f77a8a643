// The invariants a long run must keep after every frame: a whole bullet
// list, a scene cycle that only goes 0 -> 1 -> 2 -> 3 -> 4 -> 0, scores and
// stages that never fall within a game, and stage clears that start clean.
#pragma once

#include <string>

class BulletManage;
class GameDirector;

struct SoakFigures {
  long games = 0;
  int highest_stage = 1;
  int peak_bullets = 0;
  // Frames that began with the bullet list full, so that everything
  // spawned in them was refused until something in the list ended.
  long frames_at_cap = 0;
  // Frames that also ended with the list full.
  long frames_ending_full = 0;
  long stage_clears = 0;
  int highest_score = 0;
};

class SoakWatch {
 public:
  // Takes the director as it stands before the first frame.
  explicit SoakWatch(const GameDirector& director);

  // Notes how full the bullet list is as a frame begins.
  void BeforeFrame(const GameDirector& director);

  // Checks the director after one more frame; empty when all is well,
  // otherwise what broke.
  std::string AfterFrame(const GameDirector& director);

  const SoakFigures& Figures() const { return figures; }

 private:
  std::string check_scene_step(const GameDirector& director);
  std::string check_game(const GameDirector& director);

  int scene;
  int frames_in_scene = 0;
  int score = 0;
  int graze = 0;
  int stage = 1;
  int high_score = 0;
  SoakFigures figures;
};

// Every link invariant of the bullet list; empty when it holds.
std::string bullet_list_fault(const BulletManage& list);
