// The game's command line: plain play, or recording, showing or verifying
// a replay; the window's size and mode; help and version.
#pragma once

#include <string>
#include <vector>

#include "command_line/command_line.h"

struct GameOptions {
  enum Mode { PLAY, RECORD, REPLAY, VERIFY_REPLAY };
  Mode mode = PLAY;
  std::string replay_file;
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  // The window is this many times 640x480; without --window-scale the
  // player's setting says.
  long window_scale = 1;
  bool window_scale_given = false;
  // The player's settings go back to the game's defaults, file and all.
  bool reset_settings = false;
};

using command_line::USAGE;

// Reads the arguments after the program's name; false, with a one-line
// reason in `error`, when they make no sense.
bool ParseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error);
