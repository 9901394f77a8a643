// The player's ship and its single shot.
#include <gtest/gtest.h>

#include "enemies/bonusshipmanage.h"
#include "player/myshipmanage.h"
#include "player/myshotmanage.h"
#include "shell/pad.h"

namespace {

MyShipManage ready_ship() {
  MyShipManage ship;
  ship.Init();
  return ship;
}

TEST(MyShipManage, InitPutsTheShipInItsStartState) {
  MyShipManage ship;
  ship.x = 7.0f;
  ship.Init();
  EXPECT_EQ(ship.x, 224.0f);
  EXPECT_EQ(ship.y, 448.0f);
  EXPECT_EQ(ship.width, 32);
  EXPECT_EQ(ship.height, 48);
  EXPECT_EQ(ship.z, 10);
  EXPECT_EQ(ship.alpha, 1.0f);
  EXPECT_EQ(ship.src_x, 0);
  EXPECT_EQ(ship.src_y, 48);
  EXPECT_EQ(ship.src_w, 32);
  EXPECT_EQ(ship.src_h, 48);
  EXPECT_EQ(ship.centered, 1);
  EXPECT_EQ(ship.active, 1);
  EXPECT_EQ(ship.visible, 1);
  EXPECT_EQ(ship.hit_size, 1.0f);
  EXPECT_EQ(ship.hit_size_sq, 1.0f);
  EXPECT_EQ(ship.graze_size, 4.0f);
  EXPECT_EQ(ship.graze_size_sq, 16.0f);
  EXPECT_EQ(ship.hit_enable, 1);
  EXPECT_EQ(ship.graze_enable, 1);
  EXPECT_EQ(ship.rot_z, 0.0f);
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

TEST(MyShotManage, ShootPlacesTheShotAboveTheShip) {
  MyShipManage ship = ready_ship();
  MyShotManage shot;
  EXPECT_EQ(shot.busy, 0);
  EXPECT_EQ(shot.wait, 0);
  ASSERT_TRUE(shot.Shoot(&ship));
  EXPECT_EQ(shot.busy, 1);
  EXPECT_EQ(shot.x, 224.0f);
  EXPECT_EQ(shot.y, 444.0f);
  EXPECT_EQ(shot.width, 16);
  EXPECT_EQ(shot.height, 32);
  EXPECT_EQ(shot.z, 8);
  EXPECT_EQ(shot.src_x, 16);
  EXPECT_EQ(shot.src_y, 0);
  EXPECT_EQ(shot.src_w, 16);
  EXPECT_EQ(shot.src_h, 32);
  EXPECT_EQ(shot.centered, 1);
  EXPECT_EQ(shot.active, 1);
  EXPECT_EQ(shot.visible, 1);
  EXPECT_EQ(shot.hit_enable, 1);
  EXPECT_EQ(shot.graze_enable, 0);
  EXPECT_EQ(shot.hit_size, 4.0f);
  EXPECT_EQ(shot.graze_size, 4.0f);
  EXPECT_EQ(shot.direction, 49152.0f);
  EXPECT_EQ(shot.speed, 1.0f);
  EXPECT_EQ(shot.accel, 0.2f);
  EXPECT_EQ(shot.speed_max, 20.0f);
  EXPECT_EQ(shot.angle_max, 0.0f);
  EXPECT_EQ(shot.life, 600);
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
