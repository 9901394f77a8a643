// The background: the overlay's turn and its opacity stepping towards the
// blend target.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/backgroundmanage.h"
#include "recorded_batch.h"

namespace {

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    background.Init();
    background.SetBlend(0.0f);
  }
  SpriteItem& overlay() { return *background.items[BackGroundManage::OVERLAY_ITEM]; }
  SpriteItem& base() { return *background.items[BackGroundManage::BASE_ITEM]; }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) background.Tick();
  }

  BackGroundManage background;
};

class BackgroundDrawn : public RecordedBatch {};

// After Init the base fills the playfield exactly with the first picture,
// and the larger overlay, centred on the playfield, is queued on top of it
// with the second picture, unturned and still fully transparent.
TEST_F(BackgroundDrawn, InitFillsThePlayfieldAndQueuesTheClearOverlayOverIt) {
  BackGroundManage background;
  background.SetLunaSprite(batch);
  background.Init();
  background.SetBlend(0.0f);
  const std::vector<Quad> quads = drawn([&] { background.Display(); });
  ASSERT_EQ(quads.size(), 2u);
  const Quad& base = quads[0];
  const Quad& overlay = quads[1];
  EXPECT_EQ(base.call, Quad::SQUARE);
  expect_rect(base.dst, 0.0f, 0.0f, 448.0f, 480.0f);
  expect_rect(base.src, 0.0f, 0.0f, 256.0f, 256.0f);
  EXPECT_EQ(base.color, 0xFFFFFFFFul);
  EXPECT_EQ(overlay.call, Quad::SQUARE);
  expect_rect(overlay.dst, 224.0f - 350.0f, 240.0f - 350.0f, 700.0f, 700.0f);
  expect_rect(overlay.src, 256.0f, 0.0f, 256.0f, 256.0f);
  EXPECT_EQ(overlay.color, 0x00FFFFFFul);
}

TEST_F(BackgroundTest, OverlayTurnsHundredUnitsPerTickAndWrapsToRemainder) {
  ticks(1);
  EXPECT_FLOAT_EQ(overlay().rot_z, 100.0f);
  ticks(654);
  EXPECT_FLOAT_EQ(overlay().rot_z, 65500.0f);
  ticks(1);  // 656 ticks in all: 65600 wraps to 64, not to 0
  EXPECT_FLOAT_EQ(overlay().rot_z, 64.0f);
  EXPECT_FLOAT_EQ(base().rot_z, 0.0f);
}

TEST_F(BackgroundTest, OpacityAtTargetStepsDownFirst) {
  ticks(1);
  EXPECT_NEAR(overlay().alpha, -0.01f, 1e-6);
  ticks(1);
  EXPECT_NEAR(overlay().alpha, 0.0f, 1e-6);
}

TEST_F(BackgroundTest, OpacityClimbsToTargetThenSwingsOneStepAroundIt) {
  const struct {
    float target;
    int climb_ticks;
  } cases[] = {{1.0f, 100}, {0.5f, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    background.Init();
    background.SetBlend(c.target);
    ticks(c.climb_ticks);
    const float low = overlay().alpha;
    EXPECT_NEAR(low, c.target, 1e-4);
    EXPECT_LE(low, c.target);
    ticks(1);
    EXPECT_NEAR(overlay().alpha, c.target + 0.01f, 1e-4);
    ticks(1);
    EXPECT_FLOAT_EQ(overlay().alpha, low);
  }
}

TEST_F(BackgroundTest, NewGameResetsOverlayAngleAndOpacity) {
  background.SetBlend(1.0f);
  ticks(30);
  background.Init();
  EXPECT_FLOAT_EQ(overlay().rot_z, 0.0f);
  EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
}

}  // namespace
