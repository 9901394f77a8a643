#include "program/kept_high_score.h"

#include <cstdio>

#include "platform/luna.h"

KeptHighScore::KeptHighScore(const std::string& path, bool keeping) : store(path) {
  Luna::RestoreHighScoreFile(path.c_str());
  std::string line;
  kept = store.Load(line);
  if (keeping && !line.empty()) std::fprintf(stderr, "Velquor: %s\n", line.c_str());
}

void KeptHighScore::AfterFrame(int32_t high_score, bool keeping) {
  if (!keeping || high_score <= kept) return;
  kept = high_score;
  std::string line;
  if (store.Save(high_score, line)) {
    Luna::KeepHighScoreFile(store.Path().c_str());
  } else if (!write_failed) {
    // The game goes on; a disk that stays full is not worth a line a game.
    write_failed = true;
    std::fprintf(stderr, "Velquor: %s\n", line.c_str());
  }
}
