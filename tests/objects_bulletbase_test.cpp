// Polar bullet motion: speed and turn limits, spin, heading, the playfield
// and the life count.
#include <gtest/gtest.h>

#include <vector>

#include "bullets/bulletbase.h"
#include "platform/luna.h"

namespace {

// A bullet parked in the middle of the playfield that does not move unless
// a test gives it speed: no speed, plenty of life, an 8x8 box.
BulletBase parked() {
  BulletBase b;
  b.x = 200.0f;
  b.y = 200.0f;
  b.width = 8;
  b.height = 8;
  b.speed = 0.0f;
  b.life = 1000;
  return b;
}

TEST(BulletBase, DefaultObjectMovesOnePixelRightAndDiesAtOnce) {
  BulletBase b;
  EXPECT_EQ(b.speed, 1.0f);
  EXPECT_EQ(b.prev, nullptr);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_FALSE(b.Tick());
  EXPECT_EQ(b.x, 1.0f);
  EXPECT_EQ(b.y, 0.0f);
  EXPECT_EQ(b.life, 0);
  EXPECT_EQ(b.speed, 1.0f);
  EXPECT_EQ(b.angle, 0.0f);
}

TEST(BulletBase, SpeedAcceleratesOnlyWhileBelowTheLimit) {
  const struct {
    float speed, accel, speed_max;
    std::vector<float> expected;
  } cases[] = {
      {3.0f, 0.5f, 4.0f, {3.5f, 4.0f, 4.0f, 4.0f}},
      {3.9f, 0.5f, 4.0f, {4.4f, 4.4f, 4.4f}},
      {1.0f, -0.3f, 5.0f, {0.7f, 0.4f, 0.1f, 0.0f, 0.0f, 0.0f}},
      {2.0f, -0.3f, 1.0f, {2.0f, 2.0f}},
      {4.0f, 0.5f, 4.0f, {4.0f, 4.0f}},
  };
  for (const auto& c : cases) {
    BulletBase b = parked();
    b.speed = c.speed;
    b.accel = c.accel;
    b.speed_max = c.speed_max;
    for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
      b.Tick();
      EXPECT_NEAR(b.speed, c.expected[frame], 1e-5) << "from " << c.speed << " frame " << frame;
      EXPECT_GE(b.speed, 0.0f);
    }
  }
}

// The speed of this frame's acceleration is the one the bullet moves by.
TEST(BulletBase, MoveUsesTheSpeedOfTheSameFrame) {
  BulletBase b = parked();
  b.direction = 16384.0f;  // straight down
  b.speed = 1.0f;
  b.accel = 0.5f;
  b.speed_max = 10.0f;
  b.Tick();
  EXPECT_FLOAT_EQ(b.y, 201.5f);
  EXPECT_EQ(b.x, 200.0f);
}

TEST(BulletBase, AngleTurnsUntilItReachesTheLimit) {
  BulletBase b = parked();
  b.turn = 300.0f;
  b.angle_max = 30000.0f;
  for (int frame = 1; frame <= 100; ++frame) {
    b.Tick();
    EXPECT_EQ(b.angle, 300.0f * static_cast<float>(frame)) << frame;
  }
  for (int frame = 0; frame < 5; ++frame) {
    b.Tick();
    EXPECT_EQ(b.angle, 30000.0f);
  }
}

// With a positive limit an angle that has turned negative is frozen.
TEST(BulletBase, AngleThatGoesNegativeUnderAPositiveLimitFreezes) {
  BulletBase b = parked();
  b.angle = 16384.0f;
  b.turn = -300.0f;
  b.angle_max = 30000.0f;
  for (int frame = 0; frame < 54; ++frame) b.Tick();
  EXPECT_EQ(b.angle, 184.0f);
  b.Tick();
  EXPECT_EQ(b.angle, -116.0f);
  for (int frame = 0; frame < 10; ++frame) b.Tick();
  EXPECT_EQ(b.angle, -116.0f);
}

// A negative angle turns while the limit is below it, and stops once the
// angle has passed it.
TEST(BulletBase, NegativeAngleTurnsTowardsANegativeLimit) {
  BulletBase b = parked();
  b.angle = -100.0f;
  b.turn = -400.0f;
  b.angle_max = -1000.0f;
  const float expected[] = {-500.0f, -900.0f, -1300.0f, -1300.0f};
  for (float e : expected) {
    b.Tick();
    EXPECT_EQ(b.angle, e);
  }
}

TEST(BulletBase, ZeroLimitNeverTurns) {
  BulletBase b = parked();
  b.turn = 50.0f;
  b.turn_accel = 1.0f;
  for (int frame = 0; frame < 5; ++frame) b.Tick();
  EXPECT_EQ(b.angle, 0.0f);
  EXPECT_EQ(b.turn, 55.0f);  // the turn rate itself still accelerates
}

TEST(BulletBase, TurnAccelerationIsUsedInTheSameFrame) {
  BulletBase b = parked();
  b.turn = 10.0f;
  b.turn_accel = 2.0f;
  b.angle_max = 30000.0f;
  const float expected[] = {12.0f, 26.0f, 42.0f, 60.0f};
  for (float e : expected) {
    b.Tick();
    EXPECT_EQ(b.angle, e);
  }
}

// The spin remainder keeps the sign of the spun angle and the sum is
// truncated towards zero, not floored.
TEST(BulletBase, SpinWrapsKeepingTheSign) {
  const struct {
    float rot_z, spin, expected;
  } cases[] = {
      {65000.0f, 3000.0f, 2464.0f},   {-100.0f, -65500.0f, -64.0f}, {0.0f, 0.9f, 0.0f},
      {10.0f, 0.7f, 10.0f},           {-10.0f, 0.5f, -9.0f},        {-10.0f, -0.5f, -10.0f},
      {65535.0f, 1.0f, 0.0f},         {-65535.0f, -1.0f, 0.0f},     {30000.0f, 5000.5f, 35000.0f},
      {-65000.0f, -1000.0f, -464.0f},
  };
  for (const auto& c : cases) {
    BulletBase b = parked();
    b.rot_z = c.rot_z;
    b.spin = c.spin;
    b.Tick();
    EXPECT_EQ(b.rot_z, c.expected) << c.rot_z << " + " << c.spin;
  }
}

// The heading sum is truncated towards zero before it reaches the table:
// -1.5 is -1, which is 65535.
TEST(BulletBase, HeadingIsTruncatedAndWrapped) {
  const struct {
    float direction, angle;
    long used;
  } cases[] = {
      {-1.5f, 0.0f, 65535},
      {0.0f, -1.5f, 65535},
      {1.7f, 0.0f, 1},
      {16000.0f, 384.0f, 16384},
      {49152.0f, 65536.0f, 49152},
      {32767.5f, 0.0f, 32767},
      {-16384.0f, 0.0f, 49152},
      {100000.0f, 0.0f, 100000 - 65536},
  };
  const float speed = 1000.0f;
  for (const auto& c : cases) {
    BulletBase b = parked();
    b.direction = c.direction;
    b.angle = c.angle;
    b.speed = speed;
    b.width = 100000;  // stay in the playfield however far it goes
    b.height = 100000;
    b.Tick();
    EXPECT_FLOAT_EQ(b.x, 200.0f + LunaMath::Cos(c.used) * speed) << c.direction << "+" << c.angle;
    EXPECT_FLOAT_EQ(b.y, 200.0f + LunaMath::Sin(c.used) * speed) << c.direction << "+" << c.angle;
  }
}

// Quarter turns move exactly along the axes, y pointing down.
TEST(BulletBase, QuarterTurnsMoveAlongTheScreenAxes) {
  const struct {
    float direction, dx, dy;
  } cases[] = {
      {0.0f, 3.0f, 0.0f}, {16384.0f, 0.0f, 3.0f}, {32768.0f, -3.0f, 0.0f}, {49152.0f, 0.0f, -3.0f}};
  for (const auto& c : cases) {
    BulletBase b = parked();
    b.direction = c.direction;
    b.speed = 3.0f;
    EXPECT_TRUE(b.Tick());
    EXPECT_EQ(b.x, 200.0f + c.dx) << c.direction;
    EXPECT_EQ(b.y, 200.0f + c.dy) << c.direction;
  }
}

// An 8x8 box stays in while any part of it overlaps the open playfield.
TEST(BulletBase, PlayfieldEdgesForAnEightPixelBox) {
  const struct {
    float x, y;
    bool in;
  } cases[] = {
      {-3.9f, 200.0f, true},   {-4.0f, 200.0f, false},  {451.9f, 200.0f, true},
      {452.0f, 200.0f, false}, {200.0f, -3.9f, true},   {200.0f, -4.0f, false},
      {200.0f, 483.9f, true},  {200.0f, 484.0f, false}, {500.0f, 200.0f, false},
      {0.0f, 0.0f, true},      {448.0f, 480.0f, true},  {-3.9f, 483.9f, true},
  };
  for (const auto& c : cases) {
    BulletBase b = parked();
    b.x = c.x;
    b.y = c.y;
    EXPECT_EQ(b.Tick(), c.in) << c.x << "," << c.y;
  }
}

// The box is centred on (x, y) whatever the drawing flag says.
TEST(BulletBase, PlayfieldTestIgnoresTheDrawingFlag) {
  BulletBase b = parked();
  b.centered = 0;
  b.x = -4.0f;
  EXPECT_FALSE(b.Tick());
}

// The panel to the right of the playfield is not part of it.
TEST(BulletBase, PanelAreaIsOutside) {
  BulletBase b = parked();
  b.width = 0;
  b.x = 448.0f;
  EXPECT_FALSE(b.Tick());
  b.x = 447.9f;
  EXPECT_TRUE(b.Tick());
}

TEST(BulletBase, LifeCountsDownAndThenEndsTheObject) {
  const struct {
    int32_t life;
    int true_calls;
  } cases[] = {{1, 1}, {3, 3}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) {
    BulletBase b = parked();
    b.life = c.life;
    for (int call = 0; call < c.true_calls; ++call) {
      EXPECT_TRUE(b.Tick()) << "life " << c.life << " call " << call;
      EXPECT_EQ(b.life, c.life - call - 1);
    }
    EXPECT_FALSE(b.Tick()) << "life " << c.life;
    EXPECT_EQ(b.life, 0);
  }
}

TEST(BulletBase, LeavingThePlayfieldEndsItButLifeStillCounts) {
  BulletBase b = parked();
  b.life = 1;
  b.x = -10.0f;
  EXPECT_FALSE(b.Tick());
  EXPECT_EQ(b.life, 0);

  BulletBase c = parked();
  c.life = 50;
  c.direction = 32768.0f;
  c.speed = 2.0f;
  c.x = 5.0f;  // 2 px left a frame: 3, 1, -1 and -3 are in, -5 is out
  const bool expected[] = {true, true, true, true, false};
  for (bool e : expected) EXPECT_EQ(c.Tick(), e);
  EXPECT_EQ(c.life, 45);
  EXPECT_EQ(c.x, -5.0f);
}

// Motion, spin and turn all run on the call that returns false.
TEST(BulletBase, ObjectStillMovesOnTheFrameItDies) {
  BulletBase b = parked();
  b.life = 0;
  b.speed = 2.0f;
  b.spin = 100.0f;
  b.turn = 5.0f;
  b.angle_max = 30000.0f;
  EXPECT_FALSE(b.Tick());
  EXPECT_FLOAT_EQ(b.x, 200.0f + 2.0f * LunaMath::Cos(5));
  EXPECT_EQ(b.rot_z, 100.0f);
  EXPECT_EQ(b.angle, 5.0f);
}

TEST(BulletBase, TickLeavesFlagsAndLinksAlone) {
  BulletBase b = parked();
  BulletBase neighbour;
  b.active = 1;
  b.visible = 1;
  b.hit_enable = 1;
  b.graze_enable = 1;
  b.next = &neighbour;
  b.x = -50.0f;
  EXPECT_FALSE(b.Tick());
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(b.visible, 1);
  EXPECT_EQ(b.hit_enable, 1);
  EXPECT_EQ(b.graze_enable, 1);
  EXPECT_EQ(b.next, &neighbour);
  EXPECT_EQ(b.prev, nullptr);
}

}  // namespace
