// Replays on disk: read whole and checked before anything is played, and
// written so that the file on disk is always a whole replay.
#pragma once

#include <string>

#include "replay/replay.h"

// False, with a one-line reason in `error`, when the file cannot be read or
// is not a sound replay.
bool ReadReplayFile(const std::string& path, Replay& out, std::string& error);
// Writes to a temporary file in the same folder, then renames it over
// `path`, so a crash or a full disk never leaves half a replay behind.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);
