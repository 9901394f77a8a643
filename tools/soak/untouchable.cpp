#include "untouchable.h"

#include "enemies/convoymanage.h"
#include "flow/gamedirector.h"
#include "player/myshipmanage.h"

Untouchable::Untouchable(std::uint64_t seed, long one_game_in_,
                         std::uniform_int_distribution<int> stages_, long longest_play_)
    : generator(seed), one_game_in(one_game_in_), stages(stages_), longest_play(longest_play_) {}

namespace {

// An enemy has marched down to the ship: the autopilot can no longer shoot
// it, and once the convoy is off the playfield nothing fires, so a ship
// that cannot be hit would play that stage for ever.
bool convoy_reached_ship(const GameDirector& director) {
  for (const EnemyObject& e : director.convoy->enemies) {
    if (e.active == 1 && e.y >= director.my_ship->y) return true;
  }
  return false;
}

}  // namespace

void Untouchable::AfterFrame(GameDirector& director, bool new_game) {
  if (new_game) {
    active = games++ % one_game_in == one_game_in - 1;
    target_stage = stages(generator);
    play_frames = 0;
  }
  if (!active) return;
  ++play_frames;
  if (director.stage >= target_stage || play_frames > longest_play || convoy_reached_ship(director))
    active = false;
  director.my_ship->hit_enable = active ? 0 : 1;
}
