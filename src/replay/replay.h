// replay/: recording a session's pad bits and digests and playing them
// back, above the game (flow/, shell/) and below the program's run.

// The replay format: the seed a session started from, the pad bits of
// every frame and a digest of the game after every frame, as bytes. The
// parser is a pure function over a buffer, so damaged or foreign files can
// be fed to it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/frame_digest.h"
#include "flow/play_rules.h"
#include "shell/pad.h"

// Name of a digest field as messages print it ("score", "high score", ...).
char const* DigestFieldName(int field);

struct ReplayFrame {
  uint32_t pad = 0;
  FrameDigest digest;
};

struct Replay {
  uint64_t seed = 0;
  // The player's rules the session was played by (version 2 on; a replay
  // of version 1 was played by the game's own).
  PlayRules rules;
  std::vector<ReplayFrame> frames;
};

// Bumped whenever the layout changes; every older version is still read.
// Version 2 adds the player's rules after the seed.
constexpr uint16_t REPLAY_VERSION = 2;
// Every pad bit the game knows; a replay with any other bit is refused.
constexpr uint32_t REPLAY_PAD_MASK = PAD_ALL;
// The most frames a replay holds: ten hours at 60 frames a second. A
// frame takes one byte of a file but 32 in memory, so the frames a file
// says it holds, not its size, bound what reading it costs: at most
// 66 MiB for the frames, besides the file itself.
constexpr std::size_t REPLAY_FRAME_LIMIT = 10u * 60 * 60 * 60;
// The largest file a replay of REPLAY_FRAME_LIMIT frames can be, each
// frame with every value changed by the widest step: nothing larger is
// read at all.
std::size_t LargestReplayFileBytes();

std::vector<unsigned char> EncodeReplay(const Replay& replay);
// Fills `out` from a whole file's bytes; false, with a one-line reason in
// `error` and `out` untouched, when the bytes are not a sound replay of
// this version or an older one.
bool ParseReplay(const unsigned char* data, std::size_t size, Replay& out, std::string& error);
// CRC-32 (the zlib polynomial) of the bytes, as a replay's trailer holds it.
uint32_t ReplayChecksum(const unsigned char* data, std::size_t size);
// The rules as messages print them: "fire by press, high score from 0".
std::string DescribePlayRules(const PlayRules& rules);
