// The program with a replay on its command line: damaged, foreign or
// missing replays are refused with one line and exit status 1 before any
// frame is played; a replay that no longer matches names the first frame
// and field that differ; a recorded session verifies.
#include <gtest/gtest.h>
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
    std::ifstream file(std::string(VELQUOR_REPLAY_DIR) + "/short.vqr", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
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

TEST_F(ReplayProgramTest, AMissingReplayOrAFolderIsRefusedWithOneLine) {
  for (const std::string& file : {path("none.vqr"), folder}) {
    const ProgramRun r = run("--verify-replay " + file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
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
  ASSERT_TRUE(LunaTest::Boot());
  Luna::SetHeadless(true);
  LunaTest::SetPacing(false);
  ASSERT_TRUE(Luna::Start());
  LunaTest::InjectInput(true);
  {
    BasicSystem basic;
    GameDirector director;
    ReplaySession session;
    ASSERT_TRUE(session.StartRecording(file, 4242));
    SetUpGame(basic, director, session.Seed(), &session);
    for (long frame = 0; frame < FRAMES; ++frame) {
      // Start at once, then weave and fire in a fixed rhythm.
      LunaTest::SetKey(DIK_Z, frame % 12 < 3);
      LunaTest::SetKey(DIK_LEFT, frame % 200 < 90);
      LunaTest::SetKey(DIK_RIGHT, frame % 200 >= 110);
      ASSERT_TRUE(RunSessionFrame(basic, director, session));
    }
    ASSERT_TRUE(session.Finish());
    basic.Release();
  }
  LunaTest::ClearInput();
  LunaTest::InjectInput(false);
  Luna::End();
  LunaTest::Shutdown();

  Replay recorded;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(file, recorded, error)) << error;
  EXPECT_EQ(recorded.seed, 4242u);
  ASSERT_EQ(recorded.frames.size(), static_cast<std::size_t>(FRAMES));
  const ProgramRun r = run("--verify-replay " + file);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "replay " + file + ": all 1500 frames match\n");
}

}  // namespace
