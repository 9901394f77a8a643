/*
 * Runs one session in one of four modes and keeps its whole state in one object: the seed, rules
 * and frames of a replay, and a count of the frames done. A Start method resets that state; each
 * frame then goes through PadForFrame for the input and AfterFrame for the result, and Finish
 * turns the outcome into success or failure. PadForFrame reads at the index that AfterFrame moves
 * on, so AfterFrame must run once for each game frame.
 */
#include "replay/replay_session.h"

#include <cstdio>
#include <utility>

#include "flow/gamedirector.h"
#include "replay/replay_file.h"

void ReplaySession::StartOff(uint64_t seed, const PlayRules& rules) {
  *this = ReplaySession();
  replay.seed = seed;
  replay.rules = rules;
}

bool ReplaySession::StartRecording(const std::string& file, uint64_t seed, const PlayRules& rules) {
  // StartOff replaces the whole object, so mode and path must be set after it.
  StartOff(seed, rules);
  mode = RECORD;
  path = file;
  std::string error;
  if (CanWriteReplayFile(path, error)) return true;
  std::fprintf(stderr, "replay %s: %s\n", path.c_str(), error.c_str());
  return false;
}

bool ReplaySession::BeginPlay() {
  return mode != RECORD || write_recording();
}

void ReplaySession::StartReplay(Mode replay_mode, const std::string& name, Replay recorded) {
  *this = ReplaySession();
  mode = replay_mode;
  path = name;
  replay = std::move(recorded);
  std::printf("replay %s: played with %s\n", path.c_str(), DescribePlayRules(replay.rules).c_str());
}

uint32_t ReplaySession::PadForFrame(uint32_t live) {
  if (mode == SHOW || mode == VERIFY) {
    // Past the last recorded frame no pad bit is set.
    return frame < replay.frames.size() ? replay.frames[frame].pad : 0;
  }
  return live;
}

bool ReplaySession::AfterFrame(uint32_t pad, const FrameDigest& digest) {
  switch (mode) {
    case OFF:
      return true;
    case RECORD:
      return record_frame(pad, digest);
    case SHOW:
    case VERIFY:
      return check_frame(digest);
  }
  return true;
}

bool ReplaySession::record_frame(uint32_t pad, const FrameDigest& digest) {
  ++frame;
  if (replay.frames.size() == REPLAY_FRAME_LIMIT) {
    // Play goes on; what is kept is a whole replay of its first hours.
    if (!recording_full) {
      std::fprintf(stderr, "replay %s: the recording is full; later frames are not kept\n",
                   path.c_str());
    }
    recording_full = true;
    return true;
  }
  replay.frames.push_back({pad, digest});
  // Written each time a game's over-pause ends, so the file on disk holds
  // every finished game even if the program is killed later.
  const int32_t scene = digest.field[DIGEST_SCENE];
  // A failed write is reported but does not stop play; Finish writes the whole recording again and
  // returns that result.
  if (previous_scene == SCENE_GAME_OVER && scene != SCENE_GAME_OVER) write_recording();
  previous_scene = scene;
  return true;
}

bool ReplaySession::check_frame(const FrameDigest& digest) {
  if (frame >= replay.frames.size()) return false;
  const FrameDigest& recorded = replay.frames[frame].digest;
  // Counted before the message, so frames are named from 1: a difference in the very first frame
  // says frame 1.
  ++frame;
  // Only the first difference is reported, by its first differing field; SHOW then plays on, while
  // VERIFY ends here.
  if (!differed && digest != recorded) {
    differed = true;
    for (int f = 0; f < DIGEST_FIELD_COUNT; ++f) {
      if (digest.field[f] == recorded.field[f]) continue;
      std::fprintf(stderr, "replay %s: frame %zu: %s is %d, recorded %d\n", path.c_str(), frame,
                   DigestFieldName(f), digest.field[f], recorded.field[f]);
      break;
    }
    if (mode == VERIFY) return false;
  }
  // False right after the last recorded frame: with 3 frames, the third call leaves frame at 3.
  return frame < replay.frames.size();
}

bool ReplaySession::write_recording() {
  std::string error;
  if (WriteReplayFile(path, replay, error)) return true;
  std::fprintf(stderr, "replay %s: %s\n", path.c_str(), error.c_str());
  return false;
}

bool ReplaySession::Finish() {
  switch (mode) {
    case OFF:
      return true;
    case RECORD:
      return write_recording();
    case SHOW:
      return true;
    case VERIFY:
      if (differed) return false;
      if (frame < replay.frames.size()) {
        std::fprintf(stderr, "replay %s: the game stopped after frame %zu of %zu\n", path.c_str(),
                     frame, replay.frames.size());
        return false;
      }
      std::printf("replay %s: all %zu frames match\n", path.c_str(), frame);
      return true;
  }
  return true;
}
