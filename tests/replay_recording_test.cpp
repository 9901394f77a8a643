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
#include "replay_writer/recordings.h"

namespace {

std::vector<unsigned char> bytes_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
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
  ASSERT_TRUE(WriteReplayFile(file, LoopRecording(OLDER_RECORDING_SEED), error)) << error;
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

// The writer loop rewrites the recording again and again and is killed
// after a delay drawn from a fixed seed; every other time only once its
// first write is done, so that kills also land in later writes on a slow
// machine. Wherever a kill lands, the file reads back whole as one of the
// two recordings.
TEST_F(ReplayRecordingTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewRecording) {
  constexpr int TRIES = 200;
  constexpr unsigned LONGEST_DELAY_US = 3000;
  const Replay older = LoopRecording(OLDER_RECORDING_SEED);
  const Replay newer = LoopRecording(NEWER_RECORDING_SEED);
  const std::string file = path("session.vqr");
  std::string error;
  ASSERT_TRUE(WriteReplayFile(file, older, error)) << error;
  char const* const loop_arguments[] = {VELQUOR_REPLAY_WRITER_LOOP, file.c_str(), nullptr};
  std::mt19937 draw(20);
  std::uniform_int_distribution<unsigned> delay(0, LONGEST_DELAY_US);
  for (int attempt = 0; attempt < TRIES; ++attempt) {
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      dup2(written[1], STDOUT_FILENO);
      execv(loop_arguments[0], const_cast<char* const*>(loop_arguments));
      _exit(127);
    }
    close(written[1]);
    char done = 0;
    if (attempt % 2 == 1) {
      ASSERT_EQ(read(written[0], &done, 1), 1) << "the writer loop did not write";
    }
    usleep(delay(draw));
    kill(writer, SIGKILL);
    close(written[0]);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer loop ended by itself: " << status;
    Replay found;
    ASSERT_TRUE(ReadReplayFile(file, found, error)) << "after try " << attempt << ": " << error;
    ASSERT_TRUE(found.seed == OLDER_RECORDING_SEED || found.seed == NEWER_RECORDING_SEED)
        << found.seed;
    const Replay& expected = found.seed == OLDER_RECORDING_SEED ? older : newer;
    ASSERT_EQ(found.frames.size(), expected.frames.size()) << "after try " << attempt;
    EXPECT_EQ(found.frames.back().digest, expected.frames.back().digest);
    remove_temporaries("session.vqr");
  }
}

}  // namespace
