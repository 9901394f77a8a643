// The high score kept between runs when the player asks for it: read at
// the start of plain play or a recording, written whenever the run's high
// score passes the kept one while keeping is on. Replays keep nothing. On a
// page the layer keeps a copy of the file (Luna::KeepHighScoreFile).
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_store.h"

class KeptHighScore {
 public:
  // Reads the kept high score from `path`; a file that cannot be used is
  // named in one line on stderr when keeping is on.
  KeptHighScore(const std::string& path, bool keeping);

  // What a run starts from: the kept high score while keeping, else 0.
  int32_t StartValue(bool keeping) const { return keeping ? kept : 0; }
  // After each frame: writes `high_score` when keeping and it beats the
  // kept one. A file that cannot be written costs one line, once.
  void AfterFrame(int32_t high_score, bool keeping);

 private:
  HighScoreStore store;
  int32_t kept = 0;
  bool write_failed = false;
};
