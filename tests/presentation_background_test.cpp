// The background: the overlay's turn and its opacity stepping towards the
// blend target.
#include <gtest/gtest.h>

#include "presentation/backgroundmanage.h"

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

TEST_F(BackgroundTest, InitPlacesBothLayersCentredOnThePlayfield) {
  const struct {
    SpriteItem* item;
    int w, h, src_x, z;
    float alpha;
  } cases[] = {
      {&base(), 448, 480, 0, 100, 1.0f},
      {&overlay(), 700, 700, 256, 101, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(c.item->centered, 1);
    EXPECT_EQ(c.item->active, 1);
    EXPECT_EQ(c.item->visible, 1);
    EXPECT_FLOAT_EQ(c.item->x, 224.0f);
    EXPECT_FLOAT_EQ(c.item->y, 240.0f);
    EXPECT_EQ(c.item->width, c.w);
    EXPECT_EQ(c.item->height, c.h);
    EXPECT_EQ(c.item->src_x, c.src_x);
    EXPECT_EQ(c.item->src_y, 0);
    EXPECT_EQ(c.item->src_w, 256);
    EXPECT_EQ(c.item->src_h, 256);
    EXPECT_EQ(c.item->z, c.z);
    EXPECT_FLOAT_EQ(c.item->alpha, c.alpha);
    EXPECT_FLOAT_EQ(c.item->rot_z, 0.0f);
  }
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
