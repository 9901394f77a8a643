// The player's settings and the kept high score in their files: read at
// the start with one line for a file that cannot be used, written whole
// when they change.
#pragma once

#include <cstdint>
#include <string>

#include "settings/kept_file.h"
#include "settings/player_settings.h"

class SettingsStore {
 public:
  explicit SettingsStore(std::string path) : file(std::move(path)) {}

  // The settings the file gives, the defaults for what it does not give
  // well; when some could not be read, `line` names the file and says why
  // (empty otherwise).
  PlayerSettings Load(std::string& line);
  // Writes `settings`; false with one line naming the file when it cannot.
  bool Save(const PlayerSettings& settings, std::string& line);
  const std::string& Path() const { return file.Path(); }

 private:
  KeptFile file;
};

class HighScoreStore {
 public:
  explicit HighScoreStore(std::string path) : file(std::move(path)) {}

  // The kept high score, or 0 (with `line` saying why when the file is
  // there but cannot be used).
  int32_t Load(std::string& line);
  bool Save(int32_t high_score, std::string& line);
  const std::string& Path() const { return file.Path(); }

 private:
  KeptFile file;
};
