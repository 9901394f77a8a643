// Recordings on disk: the file is left alone until play begins, a full
// recording is still a whole replay, and a writer killed at any moment
// leaves the old recording or the new one, never anything else.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "flow/gamedirector.h"
#include "replay/replay_file.h"
#include "replay/replay_session.h"

namespace {

std::vector<unsigned char> bytes_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// `frames` frames of play from `seed`, every value moving, as a real
// recording's bullet count does.
Replay played(uint64_t seed, std::size_t frames) {
  Replay replay;
  replay.seed = seed;
  for (std::size_t i = 0; i < frames; ++i) {
    ReplayFrame frame;
    frame.pad = static_cast<uint32_t>(i / 7 % 2 == 0 ? PAD_LEFT | PAD_A : PAD_RIGHT);
    frame.digest.field[DIGEST_SCENE] = SCENE_PLAY;
    frame.digest.field[DIGEST_SCORE] = static_cast<int32_t>(i * 100 + seed);
    frame.digest.field[DIGEST_BULLETS] = static_cast<int32_t>(i % 300);
    replay.frames.push_back(frame);
  }
  return replay;
}

class ReplayRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-recording-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  std::string path(const std::string& name) const { return folder + "/" + name; }

  // Removes what a killed writer may leave beside the file: its hidden
  // temporary, never the file itself.
  void remove_temporaries(const std::string& name) const {
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
      const std::string found = entry->d_name;
      if (found.rfind("." + name + ".", 0) == 0) unlink(path(found).c_str());
    }
    closedir(dir);
  }

  std::string folder;
};

TEST_F(ReplayRecordingTest, TheFileIsLeftAloneUntilPlayBegins) {
  const std::string file = path("session.vqr");
  std::string error;
  ASSERT_TRUE(WriteReplayFile(file, played(5, 40), error)) << error;
  const std::vector<unsigned char> before = bytes_of(file);
  ReplaySession session;
  ASSERT_TRUE(session.StartRecording(file, 77));
  EXPECT_EQ(bytes_of(file), before);
  ASSERT_TRUE(session.BeginPlay());
  Replay written;
  ASSERT_TRUE(ReadReplayFile(file, written, error)) << error;
  EXPECT_EQ(written.seed, 77u);
  EXPECT_TRUE(written.frames.empty());
}

// Play goes on past the limit; what is written is its first frames, a
// replay the reader takes.
TEST_F(ReplayRecordingTest, ARecordingStopsGrowingAtTheFrameLimitAndStaysWhole) {
  const std::string file = path("long.vqr");
  ReplaySession session;
  ASSERT_TRUE(session.StartRecording(file, 3));
  FrameDigest digest;
  digest.field[DIGEST_SCENE] = SCENE_TITLE;
  testing::internal::CaptureStderr();
  for (std::size_t frame = 0; frame < REPLAY_FRAME_LIMIT + 100; ++frame) {
    ASSERT_TRUE(session.AfterFrame(frame % 3 == 0 ? PAD_A : 0, digest));
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "replay " + file + ": the recording is full; later frames are not kept\n");
  ASSERT_TRUE(session.Finish());
  Replay written;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(file, written, error)) << error;
  ASSERT_EQ(written.frames.size(), REPLAY_FRAME_LIMIT);
  EXPECT_EQ(written.frames.back().pad, (REPLAY_FRAME_LIMIT - 1) % 3 == 0 ? PAD_A : 0u);
}

// A child process rewrites the recording in a loop, as --record does at
// every game over, and is killed after a delay drawn from a fixed seed;
// every other time only once its first write is done, so that kills also
// land in later writes on a slow machine. Wherever a kill lands, the file
// reads back whole as one of the two recordings.
TEST_F(ReplayRecordingTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewRecording) {
  constexpr int TRIES = 300;
  constexpr unsigned LONGEST_DELAY_US = 3000;
  const Replay older = played(1, 20000);
  const Replay newer = played(2, 45000);
  const std::string file = path("session.vqr");
  std::string error;
  ASSERT_TRUE(WriteReplayFile(file, older, error)) << error;
  std::mt19937 draw(20);
  std::uniform_int_distribution<unsigned> delay(0, LONGEST_DELAY_US);
  for (int attempt = 0; attempt < TRIES; ++attempt) {
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(written[0]);
      for (unsigned n = 0;; ++n) {
        WriteReplayFile(file, n % 2 == 0 ? newer : older, error);
        const char done = 1;
        if (write(written[1], &done, 1) != 1) _exit(1);
      }
    }
    close(written[1]);
    char done = 0;
    if (attempt % 2 == 1) {
      ASSERT_EQ(read(written[0], &done, 1), 1);
    }
    usleep(delay(draw));
    kill(writer, SIGKILL);
    close(written[0]);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    Replay found;
    ASSERT_TRUE(ReadReplayFile(file, found, error)) << "after try " << attempt << ": " << error;
    ASSERT_TRUE(found.seed == 1 || found.seed == 2) << found.seed;
    const Replay& expected = found.seed == 1 ? older : newer;
    ASSERT_EQ(found.frames.size(), expected.frames.size()) << "after try " << attempt;
    EXPECT_EQ(found.frames.back().digest, expected.frames.back().digest);
    remove_temporaries("session.vqr");
  }
}

}  // namespace
