#include "program/kept_high_score.h"

#include <cstdio>

KeptHighScore::KeptHighScore(const std::string& path, bool keeping) : store(path) {
  std::string line;
  kept = store.Load(line);
  if (keeping && !line.empty()) std::fprintf(stderr, "Velquor: %s\n", line.c_str());
}

void KeptHighScore::AfterFrame(int32_t high_score, bool keeping) {
  if (!keeping || high_score <= kept) return;
  kept = high_score;
  std::string line;
  if (store.Save(high_score, line) || write_failed) return;
  // The game goes on; a disk that stays full is not worth a line a game.
  write_failed = true;
  std::fprintf(stderr, "Velquor: %s\n", line.c_str());
}
