// One enemy of the convoy and the bonus ship.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/bonusshipmanage.h"
#include "enemies/enemyobject.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshotmanage.h"
#include "recorded_batch.h"

namespace {

TEST(EnemyObject, SettersInEitherOrderPickTheSameFrame) {
  const struct {
    int character, pattern, src_x, src_y;
  } cases[] = {{1, 0, 0, 48}, {1, 1, 32, 48}, {0, 1, 32, 0}, {3, 0, 0, 144}, {2, 3, 32, 96}};
  for (const auto& c : cases) {
    EnemyObject a, b;
    a.SetCharactor(c.character);
    a.SetWalkPattern(c.pattern);
    b.SetWalkPattern(c.pattern);
    b.SetCharactor(c.character);
    for (const EnemyObject* e : {&a, &b}) {
      EXPECT_EQ(e->src_x, c.src_x) << c.character << "/" << c.pattern;
      EXPECT_EQ(e->src_y, c.src_y) << c.character << "/" << c.pattern;
      EXPECT_EQ(e->walk_pattern, c.pattern);
      EXPECT_EQ(e->character, c.character);
    }
  }
}

TEST(EnemyObject, TickOfAnUnhitEnemyChangesNothing) {
  for (int pattern : {0, 1}) {
    EnemyObject e;
    e.SetCharactor(2);
    e.SetWalkPattern(pattern);
    e.hit_count = 7;  // only an explosion counts it down
    EXPECT_TRUE(e.Tick());
    EXPECT_EQ(e.src_x, pattern * 32);
    EXPECT_EQ(e.src_y, 96);
    EXPECT_EQ(e.hit_count, 7);
  }
}

// After a hit: 15 ticks return true with the explosion frame, then false.
TEST(EnemyObject, HitShowsTheExplosionForFifteenTicks) {
  EnemyObject e;
  e.SetCharactor(2);
  e.SetWalkPattern(1);
  e.active = 1;
  e.visible = 1;
  e.hit_enable = 1;
  e.Hit();
  EXPECT_EQ(e.hit_state, 1);
  EXPECT_EQ(e.hit_count, 15);
  EXPECT_EQ(e.hit_enable, 0);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.visible, 1);
  EXPECT_EQ(e.src_x, 32);  // the explosion appears from the next tick
  for (int tick = 1; tick <= 15; ++tick) {
    EXPECT_TRUE(e.Tick()) << tick;
    EXPECT_EQ(e.src_x, 64);
    EXPECT_EQ(e.src_y, 96);
  }
  EXPECT_FALSE(e.Tick());
  e.SetWalkPattern(0);
  EXPECT_EQ(e.src_x, 0);
  EXPECT_FALSE(e.Tick());
  EXPECT_EQ(e.src_x, 64);
}

TEST(EnemyObject, InitClearsTheHitAndScoreIsKept) {
  EnemyObject e;
  EXPECT_EQ(e.GetScore(), 0);
  e.SetScore(300);
  e.Hit();
  e.Tick();
  e.Init();
  EXPECT_EQ(e.hit_state, 0);
  EXPECT_EQ(e.hit_count, 0);
  EXPECT_EQ(e.GetScore(), 300);
}

// ---- Bonus ship -----------------------------------------------------------

constexpr int FROM_LEFT = 1;
constexpr int FROM_RIGHT = 0;

// Seeds the generator so that the next Rand(0, 1) gives `side`.
void seed_for_side(int side) {
  for (unsigned long long seed = 1;; ++seed) {
    LunaTest::SeedRandom(seed);
    if (LunaMath::Rand(0, 1) == side) {
      LunaTest::SeedRandom(seed);
      return;
    }
  }
}

BonusShipManage started_ship(int side) {
  BonusShipManage ship;
  ship.SetCharactor(1);
  seed_for_side(side);
  EXPECT_TRUE(ship.Start());
  return ship;
}

class BonusShipDrawn : public RecordedBatch {};

// Started, the ship is drawn at its edge of the playfield near the top,
// and each tick carries it two pixels towards the other edge.
TEST_F(BonusShipDrawn, StartDrawsTheShipAtItsEdgeHeadingForTheOther) {
  const struct {
    int side;
    float left, step;
  } cases[] = {{FROM_LEFT, -23.0f, 2.0f}, {FROM_RIGHT, 422.0f, -2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side == FROM_LEFT ? "from the left" : "from the right");
    BonusShipManage ship = started_ship(c.side);
    ship.SetLunaSprite(batch);
    const std::vector<Quad> quads = drawn([&] { ship.Display(); });
    ASSERT_EQ(quads.size(), 1u);
    expect_rect(quads[0].dst, c.left, 16.0f, 48.0f, 48.0f);
    expect_rect(quads[0].src, 0.0f, 48.0f, 48.0f, 48.0f);
    EXPECT_EQ(quads[0].color, 0xFFFFFFFFul);
    const float start_x = ship.x;
    for (int tick = 1; tick <= 3; ++tick) {
      ASSERT_TRUE(ship.Tick());
      EXPECT_FLOAT_EQ(ship.x, start_x + c.step * static_cast<float>(tick));
      EXPECT_NEAR(ship.y, 40.0f, 0.01f);
    }
  }
}

// Shots hit the bonus ship, but bullets passing it never count as a graze.
TEST(BonusShipManage, StartedShipCannotBeGrazed) {
  BonusShipManage ship = started_ship(FROM_LEFT);
  ShootingObject bullet;
  bullet.graze_enable = 1;
  bullet.SetGrazeSize(8.0f);
  bullet.x = ship.x;
  bullet.y = ship.y;
  EXPECT_FALSE(ship.CheckGraze(&bullet));
  EXPECT_FALSE(bullet.CheckGraze(&ship));
}

// Unhit, a run from the left lasts until its 236th tick, from the right
// until its 235th; the end takes the ship out of play.
TEST(BonusShipManage, RunLengthFromEachSide) {
  const struct {
    int side, last_tick;
    float end_x;
  } cases[] = {{FROM_LEFT, 236, 473.0f}, {FROM_RIGHT, 235, -24.0f}};
  for (const auto& c : cases) {
    BonusShipManage ship = started_ship(c.side);
    for (int tick = 1; tick < c.last_tick; ++tick) {
      ASSERT_TRUE(ship.Tick()) << "side " << c.side << " tick " << tick;
    }
    EXPECT_FALSE(ship.Tick());
    EXPECT_FLOAT_EQ(ship.x, c.end_x);
    EXPECT_NEAR(ship.y, 40.0f, 0.1f);
    EXPECT_GE(ship.y, 40.0f);
    EXPECT_FALSE(ship.GetState());
    EXPECT_EQ(ship.active, 0);
    EXPECT_EQ(ship.visible, 0);
    EXPECT_EQ(ship.hit_enable, 0);
  }
}

// The picture changes every four ticks, starting on the fourth.
TEST(BonusShipManage, AnimationFramesOfARun) {
  for (int side : {FROM_LEFT, FROM_RIGHT}) {
    BonusShipManage ship = started_ship(side);
    const int frame_at[] = {0, 0, 0, 0, 48, 48, 48, 48, 0, 0, 0, 0, 48, 48, 48, 48, 0};
    for (int tick = 1; tick <= 16; ++tick) {
      ASSERT_TRUE(ship.Tick());
      EXPECT_EQ(ship.src_x, frame_at[tick]) << "side " << side << " tick " << tick;
      EXPECT_EQ(ship.src_y, 48);
      EXPECT_EQ(ship.anim_count, tick);
    }
  }
}

// A second Start during a run is refused and leaves the generator alone.
TEST(BonusShipManage, StartDuringARunIsRefusedWithoutADraw) {
  BonusShipManage ship = started_ship(FROM_LEFT);
  ship.Tick();
  const float x = ship.x;
  EXPECT_FALSE(ship.Start());
  EXPECT_EQ(ship.x, x);
  EXPECT_EQ(ship.anim_count, 1);
  const long after_refusal = LunaMath::Rand(0, 1000000);

  seed_for_side(FROM_LEFT);
  LunaMath::Rand(0, 1);  // the draw of the accepted Start only
  EXPECT_EQ(after_refusal, LunaMath::Rand(0, 1000000));
}

TEST(BonusShipManage, StartAfterARunEndsBeginsAFreshRun) {
  BonusShipManage ship = started_ship(FROM_RIGHT);
  while (ship.Tick()) {
  }
  seed_for_side(FROM_LEFT);
  ASSERT_TRUE(ship.Start());
  EXPECT_EQ(ship.x, 1.0f);
  EXPECT_EQ(ship.anim_count, 0);
  EXPECT_EQ(ship.life, 3600);
  EXPECT_TRUE(ship.GetState());
}

TEST(BonusShipManage, SetCharactorEndsARunAtOnce) {
  BonusShipManage ship = started_ship(FROM_LEFT);
  ship.Tick();
  ship.SetCharactor(2);
  EXPECT_FALSE(ship.GetState());
  EXPECT_EQ(ship.active, 0);
  EXPECT_EQ(ship.visible, 0);
  EXPECT_EQ(ship.hit_enable, 0);
  EXPECT_EQ(ship.character, 2);
  seed_for_side(FROM_LEFT);
  ASSERT_TRUE(ship.Start());
  EXPECT_EQ(ship.src_y, 96);
}

TEST(BonusShipManage, ScoreIsKeptAcrossRuns) {
  BonusShipManage ship;
  EXPECT_EQ(ship.GetScore(), 0);
  ship.SetScore(15000);
  seed_for_side(FROM_RIGHT);
  ship.Start();
  EXPECT_EQ(ship.GetScore(), 15000);
}

// A shot with the shot's own 4-pixel radius, live, at an offset from the
// ship's centre.
MyShotManage live_shot(const BonusShipManage& ship, float dx, float dy) {
  MyShotManage shot;
  shot.x = ship.x + dx;
  shot.y = ship.y + dy;
  shot.SetHitSize(4.0f);
  shot.hit_enable = 1;
  shot.active = 1;
  shot.visible = 1;
  shot.busy = 1;
  return shot;
}

TEST(BonusShipManage, HitCountsUpToTheSumOfTheRadii) {
  const struct {
    float dx, dy;
    bool hit;
  } cases[] = {
      {20.0f, 0.0f, true},   {20.5f, 0.0f, false},  {0.0f, -20.0f, true}, {0.0f, 20.5f, false},
      {-12.0f, 16.0f, true}, {14.5f, 14.5f, false}, {0.0f, 0.0f, true},
  };
  for (const auto& c : cases) {
    BonusShipManage ship = started_ship(FROM_LEFT);
    ship.x = 200.0f;
    MyShotManage shot = live_shot(ship, c.dx, c.dy);
    EXPECT_EQ(ship.CheckHit(&shot), c.hit) << c.dx << "," << c.dy;
    const uint8_t live = c.hit ? 0 : 1;
    EXPECT_EQ(ship.GetState(), !c.hit);
    EXPECT_EQ(ship.active, live);
    EXPECT_EQ(ship.visible, live);
    EXPECT_EQ(ship.hit_enable, live);
    EXPECT_EQ(shot.active, live);
    EXPECT_EQ(shot.visible, live);
    EXPECT_EQ(shot.hit_enable, live);
    EXPECT_EQ(shot.busy, 1);  // the shot's own state is the shot's business
  }
}

TEST(BonusShipManage, SwitchedOffShotNeverHits) {
  BonusShipManage ship = started_ship(FROM_LEFT);
  MyShotManage shot = live_shot(ship, 0.0f, 0.0f);
  shot.hit_enable = 0;
  EXPECT_FALSE(ship.CheckHit(&shot));
  EXPECT_TRUE(ship.GetState());
  EXPECT_EQ(ship.active, 1);
  EXPECT_EQ(shot.active, 1);
  EXPECT_EQ(shot.visible, 1);
}

TEST(BonusShipManage, IdleShipIsNotHit) {
  BonusShipManage ship;
  ship.SetCharactor(1);
  MyShotManage shot = live_shot(ship, 0.0f, 0.0f);
  EXPECT_FALSE(ship.CheckHit(&shot));
  EXPECT_EQ(shot.active, 1);
}

}  // namespace
