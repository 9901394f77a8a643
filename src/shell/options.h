// The game's command line: plain play, or recording, showing or verifying
// a replay.
#pragma once

#include <string>
#include <vector>

struct GameOptions {
  enum Mode { PLAY, RECORD, REPLAY, VERIFY_REPLAY };
  Mode mode = PLAY;
  std::string replay_file;
};

// The usage line printed with a bad command line.
extern char const* const USAGE;

// Reads the arguments after the program's name; false, with a one-line
// reason in `error`, when they make no sense.
bool ParseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error);
