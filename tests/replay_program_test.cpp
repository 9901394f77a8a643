// The program with a replay on its command line: damaged, foreign or
// missing replays are refused with one line and exit status 1 before any
// frame is played; a replay that no longer matches names the first frame
// and field that differ; a recorded session verifies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "program/options.h"
#include "program_run.h"
#include "recorded_session.h"
#include "replay/replay_file.h"
#include "replay/replay_session.h"
#include "shell/basicsystem.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class ReplayProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-replay-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  std::string path(const std::string& name) const { return folder + "/" + name; }

  ProgramRun run(const std::string& arguments) const { return RunProgram(folder, "", arguments); }

  std::string write_bytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::string file = path(name);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return file;
  }

  static std::vector<unsigned char> golden_bytes() {
    return read_bytes(std::string(VELQUOR_REPLAY_DIR) + "/short.vqr");
  }

  static std::vector<unsigned char> read_bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }

  std::string folder;
};

// Every damaged or foreign file gives exactly one line and status 1, and
// the game never starts (it would report its frames on stdout).
TEST_F(ReplayProgramTest, DamagedAndForeignReplaysAreRefusedWithOneLine) {
  const std::vector<unsigned char> good = golden_bytes();
  ASSERT_GT(good.size(), 100u);
  std::vector<unsigned char> flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  std::vector<unsigned char> other_version = good;
  other_version[4] = 9;
  std::vector<unsigned char> other_magic = good;
  other_magic[1] = 'X';
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"flipped", flipped},
      {"cut_short", std::vector<unsigned char>(good.begin(), good.begin() + 40)},
      {"empty", {}},
      {"other_version", other_version},
      {"other_magic", other_magic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = write_bytes(c.name, c.bytes);
    for (const char* option : {"--verify-replay", "--replay"}) {
      const ProgramRun r = run(std::string(option) + " " + file);
      EXPECT_EQ(r.status, 1) << option;
      const std::vector<std::string> lines = lines_of(r.err);
      ASSERT_EQ(lines.size(), 1u) << r.err;
      EXPECT_EQ(lines[0].rfind("replay " + file + ": ", 0), 0u) << lines[0];
      EXPECT_EQ(r.out, "");
    }
  }
}

// What is not a replay file at all is named for what it is; a pipe with no
// writer is refused at once, not waited on for ever.
TEST_F(ReplayProgramTest, WhatIsNotAReplayFileIsRefusedWithItsTrueReason) {
  ASSERT_EQ(mkfifo(path("pipe.vqr").c_str(), 0600), 0);
  // Larger than any replay can be, without taking the disk to say so.
  const std::string huge = path("huge.vqr");
  ASSERT_EQ(truncate(write_bytes("huge.vqr", {}).c_str(),
                     static_cast<off_t>(LargestReplayFileBytes() + 1)),
            0);
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {path("none.vqr"), "does not exist"},
      {folder, "is a folder"},
      {path("pipe.vqr"), "is a pipe, not a file"},
      {"/dev/zero", "is a device, not a file"},
      // Announces no size, and is read whole all the same.
      {"/proc/self/status", "not a replay file"},
      {huge, "is larger than the " + std::to_string(LargestReplayFileBytes()) + " bytes allowed"},
  };
  for (const auto& c : cases) {
    for (const char* option : {"--verify-replay", "--replay"}) {
      SCOPED_TRACE(std::string(option) + " " + c.file);
      const ProgramRun r = run(std::string(option) + " " + c.file);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "replay " + c.file + ": " + c.reason + "\n");
    }
  }
}

// Known before the window opens, not after a whole session was played.
TEST_F(ReplayProgramTest, ARecordingThatCannotBeWrittenIsRefusedAtStart) {
  const std::string file = path("no-such-folder/session.vqr");
  const ProgramRun r = run("--record " + file);
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = lines_of(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_EQ(lines[0].rfind("replay " + file + ": cannot be written", 0), 0u) << lines[0];
}

// Something that is not a plain file is never replaced by one: refused in
// one line, and still what it was.
TEST_F(ReplayProgramTest, ARecordingIntoAFolderAPipeOrADeviceIsRefusedAndLeftAsItWas) {
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  const struct {
    std::string file;
    std::string reason;
    bool (*still)(mode_t);
  } cases[] = {
      {folder, "is a folder", [](mode_t m) { return S_ISDIR(m); }},
      {path("pipe"), "is a pipe, not a file", [](mode_t m) { return S_ISFIFO(m); }},
      {"/dev/null", "is a device, not a file", [](mode_t m) { return S_ISCHR(m); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ProgramRun r = run("--record " + c.file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "replay " + c.file + ": " + c.reason + "\n");
    struct stat status {};
    ASSERT_EQ(stat(c.file.c_str(), &status), 0);
    EXPECT_TRUE(c.still(status.st_mode));
  }
}

// A copy that never starts plays nothing, so it records nothing: the
// recording already there is kept byte for byte.
TEST_F(ReplayProgramTest, ACopyThatNeverStartsLeavesTheRecordingAsItWas) {
  const std::vector<unsigned char> good = golden_bytes();
  const std::string file = write_bytes("kept.vqr", good);
  // Another copy runs: its lock, in a folder of the test's own, is held
  // here until the test ends.
  const int other_copy = open(path("Velquor.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(other_copy, 0);
  ASSERT_EQ(flock(other_copy, LOCK_EX | LOCK_NB), 0);
  const std::string other_lock_folder = path("lock");
  ASSERT_EQ(mkdir(other_lock_folder.c_str(), 0700), 0);
  const struct {
    const char* name;
    std::string environment;
    std::string said;
  } cases[] = {
      {"already running", "SDL_VIDEODRIVER=x11 VELQUOR_LOCK_DIR=" + folder, "already running"},
      {"no display", "SDL_VIDEODRIVER=x11 DISPLAY=:31999 VELQUOR_LOCK_DIR=" + other_lock_folder,
       "display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = RunProgram(folder, c.environment, "--record " + file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(read_bytes(file), good);
  }
  close(other_copy);
}

TEST_F(ReplayProgramTest, ABadCommandLineIsAUsageError) {
  for (const char* arguments : {"--verify-replay", "--fast", "--record a --replay b"}) {
    SCOPED_TRACE(arguments);
    const ProgramRun r = run(arguments);
    EXPECT_EQ(r.status, 2);
    // One line of reason, then the usage.
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_GT(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("velquor: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("usage: velquor", 0), 0u) << lines[1];
    EXPECT_EQ(r.out, "");
  }
}

// --renderer and --verbose are the library's: taken out before the game
// reads its command line, a wrong renderer refused in one line.
TEST_F(ReplayProgramTest, TheLibrarysOwnOptionsNeverReachTheGame) {
  for (const char* arguments : {"--renderer opengl", "--renderer=fast", "--renderer"}) {
    SCOPED_TRACE(arguments);
    const ProgramRun r = run(arguments);
    EXPECT_EQ(r.status, 2);
    // The reason, then the usage, as for the game's own options.
    const std::size_t reason_end = r.err.find('\n');
    ASSERT_NE(reason_end, std::string::npos) << r.err;
    EXPECT_NE(r.err.substr(0, reason_end).find("gpu or cpu"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(reason_end + 1), USAGE);
  }
  const std::string replay = write_bytes("short.vqr", golden_bytes());
  const ProgramRun r = run("--verbose --renderer cpu --verify-replay " + replay);
  EXPECT_EQ(r.status, 0) << r.err;
  // One line on how the picture is made, one on the sound.
  const std::vector<std::string> said = lines_of(r.err);
  ASSERT_EQ(said.size(), 2u) << r.err;
  EXPECT_NE(said[0].find("drawing on the CPU"), std::string::npos) << r.err;
  EXPECT_NE(said[1].find("mixed at 22050 Hz, 1 channel,"), std::string::npos) << r.err;
}

// A replay whose digest was changed (and resealed, so it reads as whole)
// fails at exactly that frame and names the field.
TEST_F(ReplayProgramTest, AChangedDigestNamesTheFirstDifferingFrameAndField) {
  const std::vector<unsigned char> good = golden_bytes();
  Replay replay;
  std::string error;
  ASSERT_TRUE(ParseReplay(good.data(), good.size(), replay, error)) << error;
  ASSERT_GT(replay.frames.size(), 1500u);
  FrameDigest& digest = replay.frames[1233].digest;
  const int32_t played = digest.field[DIGEST_SCORE];
  digest.field[DIGEST_SCORE] = played + 100;
  replay.frames[1400].digest.field[DIGEST_BULLETS] += 1;  // later: not reported
  const std::string file = path("edited.vqr");
  ASSERT_TRUE(WriteReplayFile(file, replay, error)) << error;
  const ProgramRun r = run("--verify-replay " + file);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "replay " + file + ": frame 1234: score is " + std::to_string(played) +
                       ", recorded " + std::to_string(played + 100) + "\n");
}

// A session recorded through the game's own recorder, with keys pressed
// as a player would, verifies in the program frame for frame.
TEST_F(ReplayProgramTest, ARecordedSessionVerifies) {
  constexpr long FRAMES = 1500;
  const std::string file = path("session.vqr");
  ASSERT_NO_FATAL_FAILURE(RecordSession(file, 4242, PlayRules{}, FRAMES, [](long frame) {
    // Start at once, then weave and fire in a fixed rhythm.
    LunaTest::SetKey(DIK_Z, frame % 12 < 3);
    LunaTest::SetKey(DIK_LEFT, frame % 200 < 90);
    LunaTest::SetKey(DIK_RIGHT, frame % 200 >= 110);
  }));

  Replay recorded;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(file, recorded, error)) << error;
  EXPECT_EQ(recorded.seed, 4242u);
  ASSERT_EQ(recorded.frames.size(), static_cast<std::size_t>(FRAMES));
  const ProgramRun r = run("--verify-replay " + file);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "replay " + file + ": played with fire by press, high score from 0\n" +
                       "replay " + file + ": all 1500 frames match\n");
}

}  // namespace
