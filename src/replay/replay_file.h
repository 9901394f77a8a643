// Replays on disk: read whole and checked before anything is played, and
// written so that the file on disk is always a whole replay.
#pragma once

#include <string>

#include "replay/replay.h"

// False, with a one-line reason in `error`, when the file cannot be read
// (it is not a plain file, or is larger than any replay can be) or is not
// a sound replay.
bool ReadReplayFile(const std::string& path, Replay& out, std::string& error);
// Whether `path` could be replaced by WriteReplayFile (absent, a plain
// file or a link to one, in a folder that exists), without writing.
bool CanWriteReplayFile(const std::string& path, std::string& error);
// Replaces the file whole: after a crash, a kill or a full disk at any
// moment, `path` holds the old content or the complete new replay.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);
