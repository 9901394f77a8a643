// A small file the game keeps between runs (the settings, the high score):
// read whole at the start, replaced whole (files/replace_file.h) when what
// it holds changes. One that could not be used is left as it is until the
// game writes the file again, and is then kept beside it as NAME.bad.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

// More than any file the game writes: a larger one is not ours.
constexpr std::size_t KEPT_FILE_LIMIT = 64 * 1024;

class KeptFile {
 public:
  // An empty path: there is nowhere to keep the file (no home folder).
  explicit KeptFile(std::string file_path) : path(std::move(file_path)) {}

  const std::string& Path() const { return path; }

  enum ReadResult { ABSENT, READ, UNREADABLE };
  // The whole text; UNREADABLE, with the reason, when the file is there
  // but cannot be read as a file of at most KEPT_FILE_LIMIT bytes (which
  // also marks it damaged).
  ReadResult ReadText(std::string& text, std::string& reason);
  // What the file holds could not be used: the next write keeps it first.
  void MarkDamaged() { damaged = true; }
  bool IsDamaged() const { return damaged; }
  // Replaces the file with `text`, making its folder if need be; false
  // with the reason when it cannot.
  bool Write(const std::string& text, std::string& reason);

 private:
  bool keep_damaged(std::string& reason);

  std::string path;
  bool damaged = false;
};

// The settings file and the high score's file, as the XDG base directory
// rules place them: $XDG_CONFIG_HOME/velquor/settings.ini (default
// ~/.config) and $XDG_STATE_HOME/velquor/high_score (default
// ~/.local/state). Empty when neither the variable nor HOME is set.
std::string SettingsFilePath();
std::string HighScoreFilePath();
