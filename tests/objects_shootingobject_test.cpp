// Hit and graze circles: the flags, the square rejection, touching circles
// and symmetry.
#include <gtest/gtest.h>

#include "objects/shootingobject.h"

namespace {

// An object with both circles switched on, radius `r`, at (px, py).
void place(ShootingObject& o, float px, float py, float r) {
  o.x = px;
  o.y = py;
  o.SetHitSize(r);
  o.SetGrazeSize(r);
  o.hit_enable = 1;
  o.graze_enable = 1;
}

// Until a game object switches its circles on, nothing meets it: not even
// an object with large circles lying right on it, from either side.
TEST(ShootingObject, ConstructedObjectMeetsNothing) {
  ShootingObject fresh;
  ShootingObject other;
  place(other, 0.0f, 0.0f, 50.0f);
  EXPECT_FALSE(fresh.CheckCollision(&other));
  EXPECT_FALSE(fresh.CheckGraze(&other));
  EXPECT_FALSE(other.CheckCollision(&fresh));
  EXPECT_FALSE(other.CheckGraze(&fresh));
  // Switched on, its circles start at radius 0: only an exact touch meets.
  fresh.hit_enable = 1;
  fresh.graze_enable = 1;
  other.x = 50.0f;
  EXPECT_TRUE(fresh.CheckCollision(&other));
  EXPECT_TRUE(fresh.CheckGraze(&other));
  other.x = 50.5f;
  EXPECT_FALSE(fresh.CheckCollision(&other));
  EXPECT_FALSE(fresh.CheckGraze(&other));
}

TEST(ShootingObject, SettersStoreRadiusAndItsSquare) {
  ShootingObject o;
  o.SetHitSize(3.0f);
  o.SetGrazeSize(2.5f);
  EXPECT_EQ(o.hit_size, 3.0f);
  EXPECT_EQ(o.hit_size_sq, 9.0f);
  EXPECT_EQ(o.graze_size, 2.5f);
  EXPECT_EQ(o.graze_size_sq, 6.25f);
}

// Each case: the other object's offset from a radius-3 object at (100, 200)
// with a radius-2 other (r = 5), and whether the circles meet.
TEST(ShootingObject, DistanceTableAppliesToBothTestsAndIsSymmetric) {
  const struct {
    float dx, dy;
    bool meet;
  } cases[] = {
      {0.0f, 0.0f, true},   {5.0f, 0.0f, true},     {-5.0f, 0.0f, true},    {0.0f, 5.0f, true},
      {0.0f, -5.0f, true},  {5.001f, 0.0f, false},  {0.0f, -5.001f, false}, {3.0f, 4.0f, true},
      {-3.0f, 4.0f, true},  {3.0f, 4.001f, false},  {4.0f, 4.0f, false},    {3.5f, 3.5f, true},
      {50.0f, 0.0f, false}, {0.0f, 1000.0f, false},
  };
  for (const auto& c : cases) {
    ShootingObject a, b;
    place(a, 100.0f, 200.0f, 3.0f);
    place(b, 100.0f + c.dx, 200.0f + c.dy, 2.0f);
    EXPECT_EQ(a.CheckCollision(&b), c.meet) << c.dx << "," << c.dy;
    EXPECT_EQ(b.CheckCollision(&a), c.meet) << c.dx << "," << c.dy;
    EXPECT_EQ(a.CheckGraze(&b), c.meet) << c.dx << "," << c.dy;
    EXPECT_EQ(b.CheckGraze(&a), c.meet) << c.dx << "," << c.dy;
  }
}

// Inside the bounding square on both axes but outside the circle: the
// distance test, not the square, has the last word.
TEST(ShootingObject, CornerOfTheSquareIsNotAHit) {
  const float r = 10.0f;
  ShootingObject a, b;
  place(a, 0.0f, 0.0f, r / 2);
  place(b, 0.8f * r, 0.8f * r, r / 2);
  EXPECT_FALSE(a.CheckCollision(&b));
  EXPECT_FALSE(a.CheckGraze(&b));
}

// Touching circles whose square sum would round in f32 arithmetic: the
// comparison must not lose the touch.
TEST(ShootingObject, ExactTouchAtAwkwardRadiiStillCounts) {
  const struct {
    float r1, r2, ax;
  } cases[] = {{0.1f, 0.2f, 7.3f}, {1.0f, 4.0f, 219.7f}, {16.0f, 4.0f, 0.3f}, {0.7f, 0.7f, 1e-3f}};
  for (const auto& c : cases) {
    ShootingObject a, b;
    place(a, c.ax, 50.0f, c.r1);
    const double sum = static_cast<double>(c.r1) + static_cast<double>(c.r2);
    const auto bx = static_cast<float>(static_cast<double>(c.ax) + sum);
    place(b, bx, 50.0f, c.r2);
    const double gap = static_cast<double>(bx) - static_cast<double>(c.ax);
    EXPECT_EQ(a.CheckCollision(&b), gap <= sum) << c.r1 << "+" << c.r2;
    EXPECT_EQ(b.CheckCollision(&a), gap <= sum) << c.r1 << "+" << c.r2;
  }
}

TEST(ShootingObject, ZeroRadiiAtTheSamePointMeet) {
  ShootingObject a, b;
  place(a, 12.5f, 7.25f, 0.0f);
  place(b, 12.5f, 7.25f, 0.0f);
  EXPECT_TRUE(a.CheckCollision(&b));
  EXPECT_TRUE(a.CheckGraze(&b));
  b.x = 12.5001f;
  EXPECT_FALSE(a.CheckCollision(&b));
}

// Either flag off, on either side, rules the pair out even at one point;
// the graze flags do not affect hits and the other way round.
TEST(ShootingObject, SwitchedOffSideNeverMeets) {
  const struct {
    uint8_t a_hit, a_graze, b_hit, b_graze;
  } cases[] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    ShootingObject a, b;
    place(a, 5.0f, 5.0f, 8.0f);
    place(b, 5.0f, 5.0f, 8.0f);
    a.hit_enable = c.a_hit;
    a.graze_enable = c.a_graze;
    b.hit_enable = c.b_hit;
    b.graze_enable = c.b_graze;
    const bool hits = c.a_hit && c.b_hit;
    const bool grazes = c.a_graze && c.b_graze;
    EXPECT_EQ(a.CheckCollision(&b), hits);
    EXPECT_EQ(b.CheckCollision(&a), hits);
    EXPECT_EQ(a.CheckGraze(&b), grazes);
    EXPECT_EQ(b.CheckGraze(&a), grazes);
  }
}

// The tests read the radii, not the stored squares, and use each circle's
// own radius: a graze radius larger than the hit radius grazes without a hit.
TEST(ShootingObject, HitAndGrazeUseTheirOwnRadii) {
  ShootingObject ship, bullet;
  place(ship, 224.0f, 448.0f, 1.0f);
  ship.SetGrazeSize(4.0f);
  place(bullet, 224.0f + 6.0f, 448.0f, 2.0f);
  EXPECT_FALSE(ship.CheckCollision(&bullet));
  EXPECT_TRUE(ship.CheckGraze(&bullet));
  bullet.hit_size_sq = 1000.0f;  // a stale square must not widen the circle
  EXPECT_FALSE(bullet.CheckCollision(&ship));
}

TEST(ShootingObject, TestsChangeNeitherObject) {
  ShootingObject a, b;
  place(a, 1.0f, 2.0f, 3.0f);
  place(b, 2.0f, 2.0f, 3.0f);
  ASSERT_TRUE(a.CheckCollision(&b));
  ASSERT_TRUE(a.CheckGraze(&b));
  EXPECT_EQ(a.hit_enable, 1);
  EXPECT_EQ(b.graze_enable, 1);
  EXPECT_EQ(b.x, 2.0f);
}

}  // namespace
