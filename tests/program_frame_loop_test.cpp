// The frame loop's ways out: the director ending the run, and a library
// that cannot start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "replay/replay_session.h"
#include "scripted_director.h"
#include "shell/basicsystem.h"

namespace {

// Pixels of the back buffer that are not the frame's clear colour.
long painted_pixels() {
  std::vector<unsigned long> argb;
  int width = 0;
  int height = 0;
  if (!LunaTest::ReadPixels(argb, width, height)) return -1;
  long painted = 0;
  for (unsigned long pixel : argb) painted += pixel != FRAME_CLEAR_COLOR;
  return painted;
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    LunaTest::SetPacing(false);
  }
  void TearDown() override {
    LunaTest::SetFrameHook(nullptr);
    LunaTest::Shutdown();
  }
};

TEST_F(FrameLoopTest, PassThatEndsTheRunHandsNothingToTheBatches) {
  // The ending pass queues the whole background picture; the pass after it
  // shows what the batches were handed.
  const struct {
    bool director_ends;
    bool picture_drawn_after;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.director_ends ? "director ends the run" : "director goes on");
    ASSERT_TRUE(Luna::Start());
    {
      BasicSystem basic;
      basic.Init();
      ScriptedDirector quiet([] { return true; });
      ScriptedDirector ending([&] {
        LUNARECT whole{0, 0, 448, 480};
        LunaSprite::DrawSquare(basic.GetBackGroundSprite(), &whole, 0, &whole, 0xFFFFFFFF, 1);
        return !c.director_ends;
      });
      long painted_after = -1;
      ScriptedDirector looking([&] {
        painted_after = painted_pixels();
        return true;
      });
      ASSERT_TRUE(RunFrame(basic, quiet));  // empties what the batches hold
      EXPECT_EQ(RunFrame(basic, ending), !c.director_ends);
      ASSERT_TRUE(RunFrame(basic, looking));
      EXPECT_EQ(painted_after > 448L * 480L / 2, c.picture_drawn_after) << painted_after;
      basic.Release();
    }
    Luna::End();
  }
}

TEST_F(FrameLoopTest, DirectorEndingTheRunReleasesTheAssetsAndEndsTheLibrary) {
  constexpr int LAST_FRAME = 3;
  int frames = 0;
  long passes = 0;
  bool assets_loaded = false;
  // A loop that overlooked the director's answer is stopped here.
  LunaTest::SetFrameHook([&](long call) {
    passes = call + 1;
    return call < 100;
  });
  {
    BasicSystem basic;
    ScriptedDirector director([&] {
      assets_loaded =
          basic.GetBackGroundSprite() != INVALID_HANDLE && basic.texture_list[0] != INVALID_HANDLE;
      return ++frames < LAST_FRAME;
    });
    ReplaySession session;
    session.StartOff(20261218);
    EXPECT_TRUE(RunGame(basic, director, session));
    EXPECT_EQ(frames, LAST_FRAME);
    EXPECT_EQ(passes, LAST_FRAME);
    EXPECT_TRUE(assets_loaded);
    for (LSPRITE sprite : basic.sprite_list) EXPECT_EQ(sprite, INVALID_HANDLE);
    for (LTEXTURE texture : basic.texture_list) EXPECT_EQ(texture, INVALID_HANDLE);
    for (LSOUND sound : basic.sound_list) EXPECT_EQ(sound, INVALID_HANDLE);
    for (LSOUND music : basic.music_list) EXPECT_EQ(music, INVALID_HANDLE);
    // The library is ended: no device to draw with.
    EXPECT_FALSE(Luna3D::BeginScene());
    EXPECT_EQ(painted_pixels(), -1);
  }
  // Both objects are gone; the library starts again as after any run.
  ASSERT_TRUE(Luna::Start());
  Luna::End();
}

// In the suite whose tests may touch the GL drivers (see tests/CMakeLists.txt).
TEST(StartTest, MainWithoutAVideoDeviceLoadsNothingRunsNoFrameAndReturns) {
  LunaTest::BootOptions options;
  options.render_driver = "no-such-renderer";
  ASSERT_TRUE(LunaTest::Boot(options));
  long passes = 0;
  LunaTest::SetFrameHook([&](long call) {
    passes = call + 1;
    return false;
  });
  testing::internal::CaptureStderr();
  char name[] = "velquor";
  char* argv[] = {name, nullptr};
  Luna::Main(1, argv);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("video device"), std::string::npos) << said;
  // Loading would have reported every texture and sound it could not use.
  EXPECT_EQ(said.find("texture"), std::string::npos) << said;
  EXPECT_EQ(said.find("sound"), std::string::npos) << said;
  EXPECT_EQ(passes, 0);
  LunaTest::SetFrameHook(nullptr);
  LunaTest::Shutdown();
}

}  // namespace
