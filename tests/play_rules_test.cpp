// The player's choices that change play: fire by hold, and the high score
// kept from one start to the next. Both are fixed for a run, kept in its
// replay's header, and checked when the replay is verified.

#include <cstdlib>
#include <fstream>
#include <string>

#include "director_harness.h"
#include "program/game_setup.h"
#include "program/kept_high_score.h"
#include "program_run.h"
#include "recorded_session.h"
#include "replay/replay_file.h"
#include "replay/replay_session.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

namespace {

// A director in play that nothing can hit and whose shots hit nothing.
class HeldFireTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    start_game();
    frame();
    make_enemies_unhittable();
    make_ship_untouchable();
  }

  // Shots fired in `count` frames with fire held all along.
  int shots_while_held(int count) {
    hold(DIK_Z, true);
    int shots = 0;
    for (int i = 0; i < count; ++i) {
      frame_alone();
      shots += plays_of(effect(SE_MYSHOT));
    }
    hold(DIK_Z, false);
    return shots;
  }
};

TEST_F(HeldFireTest, HeldFireShootsWheneverTheShotIsFreeAndPressedFireDoesNot) {
  EXPECT_EQ(shots_while_held(300), 1) << "the game's rule: one shot for the press";
  director.rules.hold_to_fire = true;
  hold(DIK_Z, true);
  for (int shot = 0; shot < 4; ++shot) {
    // A new shot leaves in the very frame the last one is gone.
    int frames_run = 0;
    while (director.my_shot->busy == 1 && frames_run++ < 200) frame_alone();
    ASSERT_EQ(director.my_shot->busy, 0);
    frame_alone();
    EXPECT_EQ(plays_of(effect(SE_MYSHOT)), 1);
    EXPECT_EQ(director.my_shot->busy, 1);
  }
}

// Runs of the real program and of the game in this process, with their
// own settings and state folders.
class KeptRulesTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return temp.At(name); }
  std::string environment() const {
    return "XDG_CONFIG_HOME=" + path("config") + " XDG_STATE_HOME=" + path("state");
  }
  ProgramRun run(const std::string& arguments) const {
    return RunProgram(temp.Path(), environment(), arguments);
  }
  void write_settings(const std::string& text) const {
    std::system(("mkdir -p '" + path("config/velquor") + "'").c_str());
    std::ofstream(path("config/velquor/settings.ini")) << text;
  }

  TempFolder temp;
};

// A session played with fire held by the hold rule, recorded through the
// game's recorder; the program verifies it and names the rule, and the
// same frames under the press rule no longer match.
TEST_F(KeptRulesTest, HoldToFireInARecordedReplayVerifies) {
  constexpr long FRAMES = 900;
  const std::string file = path("held.vqr");
  ASSERT_NO_FATAL_FAILURE(RecordSession(file, 2026, PlayRules{true, 0}, FRAMES, [](long frame) {
    // Started by presses, then played with fire held down.
    LunaTest::SetKey(DIK_Z, frame < 400 ? frame % 12 < 3 : true);
    LunaTest::SetKey(DIK_LEFT, frame % 240 < 100);
  }));

  const ProgramRun held = run("--verify-replay " + file);
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_EQ(held.out, "replay " + file + ": played with fire by hold, high score from 0\n" +
                          "replay " + file + ": all 900 frames match\n");

  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(file, replay, error)) << error;
  replay.rules.hold_to_fire = false;
  const std::string pressed = path("pressed.vqr");
  ASSERT_TRUE(WriteReplayFile(pressed, replay, error)) << error;
  const ProgramRun differs = run("--verify-replay " + pressed);
  EXPECT_EQ(differs.status, 1);
  EXPECT_NE(differs.err.find("sounds started"), std::string::npos) << differs.err;
}

// The first run: the golden replay's play, with keeping on, leaves its
// best in the state folder. Then the real program, started twice more,
// starts from that best with keeping on and from 0 with it off; each
// start is read back from the recording it makes, which the program
// verifies.
TEST_F(KeptRulesTest, TheKeptHighScoreIsTheNextStartsWhenKeepingIsOn) {
  write_settings("keep_high_score = on\n");
  setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
  Replay golden;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(std::string(VELQUOR_REPLAY_DIR) + "/short.vqr", golden, error));
  const int32_t best = golden.frames.back().digest.field[DIGEST_HIGH_SCORE];
  ASSERT_GT(best, 0);
  ASSERT_TRUE(LunaTest::Boot());
  Luna::SetHeadless(true);
  LunaTest::SetPacing(false);
  ASSERT_TRUE(Luna::LoadPlayerSettings(false).keep_high_score);
  {
    KeptHighScore kept(path("state/velquor/high_score"), true);
    BasicSystem basic;
    GameDirector director;
    ReplaySession session;
    session.StartReplay(ReplaySession::VERIFY, "short.vqr", golden);
    EXPECT_TRUE(RunGame(basic, director, session, &kept));
  }
  LunaTest::Shutdown();
  unsetenv("XDG_CONFIG_HOME");
  HighScoreStore store(path("state/velquor/high_score"));
  std::string line;
  ASSERT_EQ(store.Load(line), best) << line;

  for (const bool keeping : {true, false}) {
    SCOPED_TRACE(keeping ? "keeping" : "not keeping");
    write_settings(keeping ? "keep_high_score = on\n" : "keep_high_score = off\n");
    const std::string file = path(keeping ? "kept.vqr" : "fresh.vqr");
    // The program ends on SIGTERM as on the window's close; the recording
    // holds the run's start from the moment the program starts, so how
    // far it got before the signal does not matter.
    const std::string& own = temp.Path();
    const ProgramRun recorded = RunProgram(
        own,
        environment() + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=" + own +
            " VELQUOR_LOCK_DIR=" + own + " timeout --preserve-status -s TERM 2",
        "--record " + file);
    EXPECT_EQ(recorded.err.find("high score file"), std::string::npos) << recorded.err;
    const ProgramRun verified = run("--verify-replay " + file);
    EXPECT_EQ(verified.status, 0) << verified.err;
    const std::string start = std::to_string(keeping ? best : 0);
    EXPECT_EQ(verified.out.find("replay " + file + ": played with fire by press, high score from " +
                                start + "\n"),
              0u)
        << verified.out;
  }
}

}  // namespace
