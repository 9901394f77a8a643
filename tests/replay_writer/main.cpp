// velquor_replay_writer_loop FILE: rewrites FILE for ever through the
// game's replay writer, the newer recording and the older one in turn, as
// --record does at every game over; one byte on stdout after each write.
// The test that kills it at random moments reads what it leaves.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "recordings.h"
#include "replay/replay_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velquor_replay_writer_loop FILE\n");
    return 2;
  }
  const Replay recordings[2] = {LoopRecording(NEWER_RECORDING_SEED),
                                LoopRecording(OLDER_RECORDING_SEED)};
  std::string error;
  for (unsigned n = 0;; ++n) {
    if (!WriteReplayFile(argv[1], recordings[n % 2], error)) {
      std::fprintf(stderr, "velquor_replay_writer_loop: %s\n", error.c_str());
      return 1;
    }
    const char written = 1;
    if (write(STDOUT_FILENO, &written, 1) != 1) return 1;
  }
}
