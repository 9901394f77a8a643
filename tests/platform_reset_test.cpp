// LunaTest::Boot and Shutdown bring every service of the layer back to its
// start state, so that one test can never see what an earlier one left.
#include <gtest/gtest.h>

#include <string>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

LUNARECT rect(float x, float y, float w, float h) {
  return LUNARECT{x, y, w, h};
}

// A session that changes everything it can and cleans up nothing: no
// ResetBuffer, no Release, no Luna::End, every seam left on.
void leave_a_mess() {
  ASSERT_TRUE(LunaTest::Boot());
  ASSERT_TRUE(Luna::Start());
  LunaTest::SetDataRoot("/nonexistent-folder");
  LunaTest::RecordQuads(true);
  LunaTest::RecordSounds(true);
  LunaTest::InjectInput(true);
  LunaTest::SetKey(DIK_Z, true);
  LunaTest::SetFrameHook([](long) { return false; });
  Luna::SetApplicationName("Leftover");
  LSPRITE sprite = LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false);
  LUNARECT dst = rect(0, 0, 8, 8);
  LUNARECT src = rect(0, 0, 8, 8);
  LunaSprite::DrawSquare(sprite, &dst, 0.0f, &src, 0xFFFFFFFF, 0);
  ASSERT_EQ(LunaTest::QueuedQuads(sprite).size(), 1u);
  LunaTest::Shutdown();
}

TEST(LayerResetTest, NothingASessionLeftBehindReachesTheNextOne) {
  leave_a_mess();
  ASSERT_TRUE(LunaTest::Boot());
  ASSERT_TRUE(Luna::Start());

  // The batch handles start again from 0, and the new batch 0 holds no
  // quads of the old one; recording is off again.
  LSPRITE sprite = LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false);
  EXPECT_TRUE(LunaTest::QueuedQuads(sprite).empty());
  LUNARECT dst = rect(0, 0, 8, 8);
  LUNARECT src = rect(0, 0, 8, 8);
  LunaSprite::DrawSquare(sprite, &dst, 0.0f, &src, 0xFFFFFFFF, 0);
  EXPECT_TRUE(LunaTest::QueuedQuads(sprite).empty());
  EXPECT_TRUE(LunaTest::Sounds().empty());

  // The real (headless, idle) keyboard is read again, not the held key.
  LunaInput::Refresh();
  EXPECT_FALSE(LunaInput::GetKeyData(DIK_Z));
  // No frame hook ends the loop.
  EXPECT_TRUE(Luna::WaitForMsgLoop(true));

  // The data folders are beside the program again, and warnings carry the
  // name the game's Init gave.
  testing::internal::CaptureStderr();
  const LTEXTURE texture =
      LunaTexture::CreateFromFile("background.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00);
  const LTEXTURE missing =
      LunaTexture::CreateFromFile("no-such-picture.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00);
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(texture, INVALID_HANDLE);
  EXPECT_EQ(missing, INVALID_HANDLE);
  EXPECT_EQ(warnings.rfind("Velquor: texture no-such-picture.png cannot be used", 0), 0u)
      << warnings;

  Luna::End();
  LunaTest::Shutdown();
}

TEST(LayerResetTest, WarningsCarryTheApplicationNameTheGameSet) {
  ASSERT_TRUE(LunaTest::Boot());
  ASSERT_TRUE(Luna::Start());
  Luna::SetApplicationName("Another Game");
  testing::internal::CaptureStderr();
  LunaTexture::CreateFromFile("no-such-picture.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00);
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(warnings.rfind("Another Game: texture no-such-picture.png", 0), 0u) << warnings;
  Luna::End();
  LunaTest::Shutdown();
}

}  // namespace
