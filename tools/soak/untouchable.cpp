/*
 * Picks which games run with the ship's hit flag cleared, and ends that state by stage or by play
 * time.
 */
#include "untouchable.h"

#include "flow/gamedirector.h"
#include "player/myshipmanage.h"

Untouchable::Untouchable(std::uint64_t seed, long one_game_in_,
                         std::uniform_int_distribution<int> stages_, long longest_play_)
    : generator(seed), one_game_in(one_game_in_), stages(stages_), longest_play(longest_play_) {}

void Untouchable::AfterFrame(GameDirector& director, bool new_game) {
  if (new_game) {
    // With one_game_in at 2, counts 0, 1, 2, 3 give hittable, untouchable, hittable, untouchable;
    // with 1, every game is untouchable.
    active = games++ % one_game_in == one_game_in - 1;
    target_stage = stages(generator);
    play_frames = 0;
  }
  if (!active) return;
  ++play_frames;
  // A convoy that marches down to the ship ends the game by itself.
  if (director.stage >= target_stage || play_frames > longest_play) active = false;
  // The frame that ends the spell still gets here and restores the flag once; later frames return
  // early.
  director.my_ship->hit_enable = active ? 0 : 1;
}
