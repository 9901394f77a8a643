// Drives the bullet list to its cap in real play: while the list has room,
// every frame of play asks the convoy's own bullet maker for all four
// attack patterns at the next enemy in turn, exactly as the convoy asks it
// when an enemy attacks, only far more often. The list refuses what does
// not fit, as it does in the game.
#pragma once

class GameDirector;

class Barrage {
 public:
  // Call before each frame.
  void BeforeFrame(GameDirector& director);

 private:
  int next_enemy = 0;
};
