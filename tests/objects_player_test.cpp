// The player's ship and its single shot.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/bonusshipmanage.h"
#include "player/myshipmanage.h"
#include "player/myshotmanage.h"
#include "recorded_batch.h"
#include "shell/pad.h"

namespace {

MyShipManage ready_ship() {
  MyShipManage ship;
  ship.Init();
  return ship;
}

class ShipDrawn : public RecordedBatch {};

// A ship left anywhere by a game before: Init brings it back upright and
// opaque at the bottom centre of the playfield.
TEST_F(ShipDrawn, InitDrawsTheShipUprightAtTheBottomCentre) {
  MyShipManage ship;
  ship.x = 7.0f;
  ship.alpha = 0.25f;
  ship.SetLunaSprite(batch);
  ship.Init();
  const std::vector<Quad> quads = drawn([&] { EXPECT_EQ(ship.Display(), 1); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].call, Quad::SQUARE);
  expect_rect(quads[0].dst, 208.0f, 424.0f, 32.0f, 48.0f);
  expect_rect(quads[0].src, 0.0f, 48.0f, 32.0f, 48.0f);
  EXPECT_EQ(quads[0].color, 0xFFFFFFFFul);
}

// A bullet of radius 1 hits only within two pixels of the ship's centre,
// and grazes it out to five.
TEST(MyShipManage, InitGivesAOnePixelHitInsideAFourPixelGraze) {
  MyShipManage ship = ready_ship();
  ShootingObject bullet;
  bullet.SetHitSize(1.0f);
  bullet.SetGrazeSize(1.0f);
  bullet.hit_enable = 1;
  bullet.graze_enable = 1;
  const struct {
    float dx, dy;
    bool hit, graze;
  } cases[] = {
      {2.0f, 0.0f, true, true},   {0.0f, -2.0f, true, true},  {2.5f, 0.0f, false, true},
      {-3.0f, 4.0f, false, true}, {5.5f, 0.0f, false, false}, {0.0f, 5.0f, false, true},
  };
  for (const auto& c : cases) {
    bullet.x = ship.x + c.dx;
    bullet.y = ship.y + c.dy;
    EXPECT_EQ(ship.CheckCollision(&bullet), c.hit) << c.dx << "," << c.dy;
    EXPECT_EQ(ship.CheckGraze(&bullet), c.graze) << c.dx << "," << c.dy;
  }
}

TEST(MyShipManage, HeldLeftStopsAtTheLeftBoundThenRightAtTheRight) {
  MyShipManage ship = ready_ship();
  for (int frame = 1; frame <= 60; ++frame) {
    ship.Tick(PAD_LEFT, frame == 1 ? PAD_LEFT : 0);
    const float expected = frame <= 50 ? 224.0f - 4.0f * static_cast<float>(frame) : 24.0f;
    EXPECT_EQ(ship.x, expected) << frame;
  }
  EXPECT_EQ(ship.x, 24.0f);
  for (int frame = 0; frame < 100; ++frame) ship.Tick(PAD_RIGHT, 0);
  EXPECT_EQ(ship.x, 424.0f);
  ship.Tick(PAD_RIGHT, PAD_RIGHT);
  EXPECT_EQ(ship.x, 424.0f);
  EXPECT_EQ(ship.y, 448.0f);
}

// The bounds are tested before the step, strictly.
TEST(MyShipManage, StepFromOffGridPositionsNearTheBounds) {
  const struct {
    float from;
    uint32_t held;
    float to;
  } cases[] = {
      {25.0f, PAD_LEFT, 21.0f},    {24.0f, PAD_LEFT, 24.0f},    {20.0f, PAD_LEFT, 20.0f},
      {423.0f, PAD_RIGHT, 427.0f}, {424.0f, PAD_RIGHT, 424.0f}, {430.0f, PAD_RIGHT, 430.0f},
      {20.0f, PAD_RIGHT, 24.0f},   {430.0f, PAD_LEFT, 426.0f},
  };
  for (const auto& c : cases) {
    MyShipManage ship = ready_ship();
    ship.x = c.from;
    ship.Tick(c.held, 0);
    EXPECT_EQ(ship.x, c.to) << c.from;
  }
}

// Only left and right move the ship, and both together cancel out.
TEST(MyShipManage, OtherPadBitsDoNotMoveTheShip) {
  const unsigned long held[] = {
      PAD_LEFT | PAD_RIGHT,
      PAD_UP,
      PAD_DOWN,
      PAD_A,
      PAD_B | PAD_C | PAD_D,
      0,
      PAD_LEFT | PAD_RIGHT | PAD_UP | PAD_A,
  };
  for (unsigned long bits : held) {
    MyShipManage ship = ready_ship();
    ship.Tick(bits, bits);
    EXPECT_EQ(ship.x, 224.0f) << bits;
    EXPECT_EQ(ship.y, 448.0f) << bits;
  }
}

// Only the held bits move the ship, not the newly pressed ones.
TEST(MyShipManage, PressedBitsAloneDoNothing) {
  MyShipManage ship = ready_ship();
  ship.Tick(0, PAD_LEFT);
  EXPECT_EQ(ship.x, 224.0f);
  ship.Tick(PAD_UP | PAD_LEFT, 0);
  EXPECT_EQ(ship.x, 220.0f);
}

class ShotDrawn : public RecordedBatch {};

// Fired from the ship, the shot is drawn just above its nose and flies
// straight up from a speed of 1, 0.2 faster every tick.
TEST_F(ShotDrawn, ShootDrawsTheShotAboveTheShipAndItClimbsFasterAndFaster) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  shot.SetLunaSprite(batch);
  ASSERT_TRUE(shot.Shoot(&ship));
  EXPECT_EQ(shot.busy, 1);
  const std::vector<Quad> quads = drawn([&] { shot.Display(); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].call, Quad::SQUARE);
  expect_rect(quads[0].dst, 216.0f, 428.0f, 16.0f, 32.0f);
  expect_rect(quads[0].src, 16.0f, 0.0f, 16.0f, 32.0f);
  EXPECT_EQ(quads[0].color, 0xFFFFFFFFul);

  float y = shot.y;
  float step = 1.0f;
  for (int tick = 1; tick <= 40; ++tick) {
    ASSERT_TRUE(shot.Tick()) << tick;
    const float now = y - shot.y;
    EXPECT_FLOAT_EQ(shot.x, 224.0f);
    EXPECT_GT(now, 0.0f) << tick;
    EXPECT_NEAR(now, step + 0.2f, 1e-3f) << tick;
    step = now;
    y = shot.y;
  }
}

// The shot hits what it touches with its four-pixel radius and never
// grazes: a shot passing a bullet must not count as a graze.
TEST(MyShotManage, ShootArmsAFourPixelHitAndNoGraze) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  ASSERT_TRUE(shot.Shoot(&ship));
  ShootingObject target;
  target.hit_enable = 1;
  target.graze_enable = 1;
  target.SetGrazeSize(8.0f);
  target.x = shot.x + 4.0f;
  target.y = shot.y;
  EXPECT_TRUE(shot.CheckCollision(&target));
  EXPECT_FALSE(shot.CheckGraze(&target));
  target.x = shot.x + 4.5f;
  EXPECT_FALSE(shot.CheckCollision(&target));
}

TEST(MyShotManage, BusyShotRefusesToFireAndStaysPut) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  ASSERT_TRUE(shot.Shoot(&ship));
  shot.Tick();
  const float y = shot.y;
  ship.x = 100.0f;
  EXPECT_FALSE(shot.Shoot(&ship));
  EXPECT_EQ(shot.x, 224.0f);
  EXPECT_EQ(shot.y, y);
  EXPECT_FLOAT_EQ(shot.speed, 1.2f);
}

// A shot that hits nothing climbs 1.2, 1.4, ... pixels a frame straight up
// and is freed on its 63rd tick; it can fire again in the next frame.
TEST(MyShotManage, MissedShotIsFreedOnItsSixtyThirdTick) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  ASSERT_TRUE(shot.Shoot(&ship));
  EXPECT_TRUE(shot.Tick());
  EXPECT_NEAR(shot.y, 442.8f, 1e-4);
  for (int tick = 2; tick <= 62; ++tick) {
    ASSERT_TRUE(shot.Tick()) << tick;
    EXPECT_EQ(shot.x, 224.0f);
  }
  EXPECT_FALSE(shot.Shoot(&ship));
  EXPECT_FALSE(shot.Tick());
  EXPECT_EQ(shot.busy, 0);
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shot.visible, 0);
  EXPECT_EQ(shot.hit_enable, 0);
  EXPECT_LE(shot.y + 16.0f, 0.0f);
  EXPECT_TRUE(shot.Shoot(&ship));
  EXPECT_EQ(shot.y, 444.0f);
}

TEST(MyShotManage, FreeShotTicksWithoutChange) {
  MyShotManage shot;
  shot.x = 50.0f;
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(shot.Tick());
  EXPECT_EQ(shot.x, 50.0f);
  EXPECT_EQ(shot.busy, 0);
}

// After an enemy hit the shot is hidden and held for 15 ticks: 14 true,
// then false, and free from then on.
TEST(MyShotManage, WaitAfterAnEnemyHit) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  ASSERT_TRUE(shot.Shoot(&ship));
  for (int tick = 0; tick < 10; ++tick) shot.Tick();
  // What the convoy does on a hit.
  shot.active = 0;
  shot.visible = 0;
  shot.hit_enable = 0;
  shot.SetWait(15);
  EXPECT_EQ(shot.wait, 15);
  const float y = shot.y;
  for (int tick = 1; tick <= 14; ++tick) {
    EXPECT_TRUE(shot.Tick()) << tick;
    EXPECT_EQ(shot.y, y);
    EXPECT_EQ(shot.busy, 1);
    EXPECT_FALSE(shot.Shoot(&ship)) << tick;
  }
  EXPECT_FALSE(shot.Tick());
  EXPECT_EQ(shot.busy, 0);
  EXPECT_EQ(shot.wait, 0);
  for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(shot.Tick());
  EXPECT_EQ(shot.visible, 0);
  EXPECT_EQ(shot.active, 0);
  EXPECT_TRUE(shot.Shoot(&ship));
}

TEST(MyShotManage, SetWaitHidesTheShot) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  ASSERT_TRUE(shot.Shoot(&ship));
  shot.SetWait(3);
  EXPECT_EQ(shot.visible, 0);
  EXPECT_TRUE(shot.Tick());
  EXPECT_TRUE(shot.Tick());
  EXPECT_FALSE(shot.Tick());
}

// A bonus-ship hit switches the shot off but leaves it flying, unseen and
// busy, until it leaves the playfield.
TEST(MyShotManage, BonusShipHitKeepsTheShotBusyUntilItLeaves) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  ASSERT_TRUE(shot.Shoot(&ship));
  for (int tick = 0; tick < 20; ++tick) shot.Tick();

  BonusShipManage bonus;
  bonus.SetCharactor(1);
  ASSERT_TRUE(bonus.Start());
  bonus.x = shot.x;
  bonus.y = shot.y;
  ASSERT_TRUE(bonus.CheckHit(&shot));
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shot.visible, 0);
  EXPECT_EQ(shot.hit_enable, 0);
  EXPECT_EQ(shot.busy, 1);
  EXPECT_EQ(shot.wait, 0);

  int ticks = 20;
  while (shot.Tick()) {
    ++ticks;
    EXPECT_FALSE(shot.Shoot(&ship)) << ticks;
    ASSERT_LT(ticks, 100);
  }
  EXPECT_EQ(ticks + 1, 63);
  EXPECT_EQ(shot.busy, 0);
  EXPECT_TRUE(shot.Shoot(&ship));
}

}  // namespace
