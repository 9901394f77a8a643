// A replay session: records the pad bits and digest of every frame, or
// feeds the pad bits of a replay back and checks the game against its
// digests. BasicSystem's read_pad asks it for each frame's pad bits (it is
// the service's pad source); the frame step hands it the frame's pad bits
// and the director's digest after each frame.
#pragma once

#include <cstdint>
#include <string>

#include "flow/frame_digest.h"
#include "replay/replay.h"
#include "shell/pad_source.h"

class ReplaySession : public PadSource {
 public:
  enum Mode {
    OFF,     // plain play
    RECORD,  // plain play, written to a file
    SHOW,    // a replay's input, shown in the window
    VERIFY,  // a replay's input, every frame's digest checked
  };

  // Plain play from `seed`, by `rules`.
  void StartOff(uint64_t seed, const PlayRules& rules = PlayRules{});
  // Records from the first frame into `path`, starting from `seed`, by
  // `rules`. The file is not touched yet (a copy of the program that never
  // starts must leave it as it was); false (after one line on stderr) when
  // it is something that can never be written, such as a folder or a device.
  bool StartRecording(const std::string& path, uint64_t seed, const PlayRules& rules = PlayRules{});
  // The game has really started (the window open, the devices up): a
  // recording writes its still empty session now, so that a file that
  // cannot be written is known before anything is played. False (after one
  // line on stderr) when it cannot be written.
  bool BeginPlay();
  // Plays `replay` (SHOW or VERIFY) by the rules it was recorded with,
  // which one line on stdout names; `name` is how messages call it.
  void StartReplay(Mode mode, const std::string& name, Replay replay);

  Mode GetMode() const { return mode; }
  // The seed the game must start from, before the director draws anything.
  uint64_t Seed() const { return replay.seed; }
  // The rules the game must play by.
  const PlayRules& Rules() const { return replay.rules; }

  // This frame's pad bits: the live ones, unless a replay supplies them.
  uint32_t PadForFrame(uint32_t live) override;
  // Takes the pad bits the game read in a frame and its digest after it;
  // false when the program is to end (the replay's frames ran out, or a
  // frame differed while verifying).
  bool AfterFrame(uint32_t pad, const FrameDigest& digest);
  // At the end of the program: writes the recording, reports a replay that
  // ended early. False when the program is to exit with a failure.
  bool Finish();

 private:
  bool record_frame(uint32_t pad, const FrameDigest& digest);
  bool check_frame(const FrameDigest& digest);
  bool write_recording();

  Mode mode = OFF;
  std::string path;
  Replay replay;
  // Frames completed so far; also the index of the next replay frame.
  std::size_t frame = 0;
  int32_t previous_scene = -1;
  bool differed = false;
  // The recording reached REPLAY_FRAME_LIMIT: later frames are not kept.
  bool recording_full = false;
};
