// The choices of the player's that change play, fixed for a whole run and
// kept in its replay: the game's own rules are the defaults.
#pragma once

#include <cstdint>

struct PlayRules {
  // A shot whenever fire is held and none is in flight, instead of one for
  // each fresh press.
  bool hold_to_fire = false;
  // The high score the run starts with: 0, or the one kept from an
  // earlier run.
  int32_t high_score_start = 0;

  bool operator==(const PlayRules& other) const {
    return hold_to_fire == other.hold_to_fire && high_score_start == other.high_score_start;
  }
  bool operator!=(const PlayRules& other) const { return !(*this == other); }
};
