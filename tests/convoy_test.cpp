// The convoy: layout per stage, the one-enemy-per-frame march and its
// turns, the freeze after a hit, the attack clock and the choice of the
// attacker, and the hit test against the shot.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/convoymanage.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "player/myshotmanage.h"
#include "recorded_batch.h"

namespace {

// The convoy wired as the director wires it: its own bullet maker aimed at
// the ship, spawning into a bullet list that the tests read.
struct Formation {
  explicit Formation(int stage = 1) {
    ship.Init();
    auto* maker = new BulletMaker;
    maker->SetMyShip(&ship);
    maker->SetManager(&list);
    maker->SetLunaSprite(-1);
    convoy.SetLunaSprite(-1);
    convoy.SetBulletMaker(maker);
    convoy.Init(stage);
  }
  // Runs ticks until (and including) the one that completes a sweep;
  // returns how many it took (at most `limit`).
  int run_sweep(int limit = 100) {
    for (int t = 1; t <= limit; ++t) {
      if (convoy.Tick()) return t;
    }
    return limit;
  }
  int pattern_makers() const {
    int makers = 0;
    for (const BulletBase* o = list.head; o != nullptr; o = o->next) {
      if (o->bullet_pattern != 0) ++makers;
    }
    return makers;
  }
  // Keeps only the enemies listed active.
  void keep_only(const std::set<int>& kept) {
    for (int i = 0; i < ConvoyManage::ENEMY_COUNT; ++i) {
      if (kept.count(i) == 0) convoy.enemies[i].active = 0;
    }
  }

  BulletManage list;
  MyShipManage ship;
  ConvoyManage convoy;
};

// The player's shot in flight at (x, y).
void place_shot(MyShotManage& shot, float x, float y) {
  shot.x = x;
  shot.y = y;
  shot.active = 1;
  shot.visible = 1;
  shot.busy = 1;
  shot.SetHitSize(4.0f);
  shot.hit_enable = 1;
}

class ConvoyDrawn : public RecordedBatch {};

// Forty upright enemies in four rows of ten, the front row lower on the
// screen as the stage goes up, and never lower than at stage 10.
TEST_F(ConvoyDrawn, LayoutByStage) {
  const struct {
    int stage;
    float front_y;
  } cases[] = {{1, 250.0f}, {2, 260.0f}, {10, 340.0f}, {25, 340.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage);
    Formation f(c.stage);
    f.convoy.SetLunaSprite(batch);
    f.convoy.Init(c.stage);
    EXPECT_EQ(f.convoy.GetRestEnemy(), 40);
    EXPECT_EQ(f.convoy.bullet_maker->level, c.stage);
    const std::vector<Quad> quads = drawn([&] {
      for (EnemyObject& e : f.convoy.enemies) e.Display();
    });
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(ConvoyManage::ENEMY_COUNT));
    for (int i = 0; i < ConvoyManage::ENEMY_COUNT; ++i) {
      const float x = 40.0f + 40.0f * static_cast<float>(i % 10);
      const float y = c.front_y - 50.0f * static_cast<float>(i / 10);
      SCOPED_TRACE(testing::Message() << "enemy " << i);
      expect_rect(quads[static_cast<std::size_t>(i)].dst, x - 16.0f, y - 24.0f, 32.0f, 48.0f);
      expect_rect(quads[static_cast<std::size_t>(i)].src, 0.0f, 48.0f, 32.0f, 48.0f);
      EXPECT_EQ(quads[static_cast<std::size_t>(i)].color, 0xFFFFFFFFul);
    }
  }
}

// Each row is worth a thousand more than the one in front of it; a shot
// hits an enemy within the sum of their radii (8 and the shot's 4).
TEST(Convoy, RowsScoreByDistanceFromTheFrontAndHitWithinTheirRadius) {
  const struct {
    int enemy;
    float dx, dy;
    int score;
  } cases[] = {
      {3, 0.0f, 0.0f, 1000},  {14, 12.0f, 0.0f, 2000}, {25, 0.0f, -12.0f, 3000},
      {36, 0.0f, 0.0f, 4000}, {39, 12.5f, 0.0f, 0},    {0, -12.5f, 0.0f, 0},
      {7, -7.0f, 9.0f, 1000},
  };
  for (const auto& c : cases) {
    Formation f;
    const EnemyObject& target = f.convoy.enemies[c.enemy];
    MyShotManage shot;
    place_shot(shot, target.x + c.dx, target.y + c.dy);
    EXPECT_EQ(f.convoy.CheckHit(&shot), c.score)
        << "enemy " << c.enemy << " " << c.dx << "," << c.dy;
  }
}

// The convoy's bullets graze the ship; the enemies themselves cannot be
// grazed by anything.
TEST(Convoy, EnemiesCannotBeGrazed) {
  Formation f;
  ShootingObject bullet;
  bullet.graze_enable = 1;
  bullet.SetGrazeSize(30.0f);
  for (EnemyObject& e : f.convoy.enemies) {
    bullet.x = e.x;
    bullet.y = e.y;
    EXPECT_FALSE(bullet.CheckGraze(&e));
  }
}

TEST(Convoy, FirstSweepEndsOnThe41stTick) {
  Formation f;
  for (int t = 1; t <= 40; ++t) {
    EXPECT_FALSE(f.convoy.Tick()) << "tick " << t;
    // Tick t has stepped enemy t - 1 and no other.
    EXPECT_EQ(f.convoy.enemies[t - 1].x, 40.0f + 40.0f * static_cast<float>((t - 1) % 10) + 6.0f);
    if (t < 40) {
      EXPECT_EQ(f.convoy.enemies[t].x, 40.0f + 40.0f * static_cast<float>(t % 10));
    }
  }
  EXPECT_TRUE(f.convoy.Tick());
  EXPECT_EQ(f.convoy.march_index, 0);
  EXPECT_EQ(f.convoy.walk_pattern, 1);
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_RIGHT);
  // The second sweep steps enemies with the other walk frame.
  f.convoy.Tick();
  EXPECT_EQ(f.convoy.enemies[0].src_x, 32);
  EXPECT_EQ(f.convoy.enemies[1].src_x, 0);
}

TEST(Convoy, SweepTakesOneTickPerEnemyPlusOne) {
  const struct {
    std::set<int> kept;
    int ticks;
  } cases[] = {{{17}, 2}, {{0, 39}, 3}, {{5, 6, 7, 8, 9}, 6}};
  for (const auto& c : cases) {
    Formation f;
    f.keep_only(c.kept);
    for (int sweep = 0; sweep < 3; ++sweep) {
      EXPECT_EQ(f.run_sweep(), c.ticks) << c.kept.size() << " enemies, sweep " << sweep;
    }
  }
}

TEST(Convoy, TurnsAfterTheFifthSweepStepsDownThenMarchesLeft) {
  Formation f;
  for (int sweep = 1; sweep <= 5; ++sweep) {
    EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_RIGHT) << "before sweep " << sweep;
    EXPECT_EQ(f.run_sweep(), 41);
  }
  EXPECT_EQ(f.convoy.enemies[9].x, 430.0f);
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_DOWN_AT_RIGHT);

  f.run_sweep();
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_LEFT);
  for (int i = 0; i < ConvoyManage::ENEMY_COUNT; ++i) {
    EXPECT_EQ(f.convoy.enemies[i].x, 40.0f + 40.0f * static_cast<float>(i % 10) + 30.0f);
    EXPECT_EQ(f.convoy.enemies[i].y, 258.0f - 50.0f * static_cast<float>(i / 10));
  }

  f.run_sweep();
  EXPECT_EQ(f.convoy.enemies[0].x, 64.0f);
  // Nine sweeps left in all take the left column from 70 to 16 (< 20).
  for (int sweep = 2; sweep <= 9; ++sweep) {
    EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_LEFT) << "left sweep " << sweep;
    f.run_sweep();
  }
  EXPECT_EQ(f.convoy.enemies[0].x, 16.0f);
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_DOWN_AT_LEFT);
  f.run_sweep();
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_RIGHT);
  EXPECT_EQ(f.convoy.enemies[0].y, 266.0f);
}

TEST(Convoy, TurnFollowsTheOutermostRemainingEnemy) {
  // Without columns 8 and 9 the right edge is column 7 at x 320: it needs
  // 19 sweeps to pass 428.
  Formation f;
  std::set<int> kept;
  for (int i = 0; i < 40; ++i) {
    if (i % 10 < 8) kept.insert(i);
  }
  f.keep_only(kept);
  for (int sweep = 1; sweep <= 18; ++sweep) f.run_sweep();
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_RIGHT);
  f.run_sweep();
  EXPECT_EQ(f.convoy.enemies[7].x, 434.0f);
  EXPECT_EQ(f.convoy.march_state, ConvoyManage::MARCH_DOWN_AT_RIGHT);
}

TEST(Convoy, AttackComesEveryIntervalOfMarchingTicks) {
  const struct {
    int stage;
    int interval;
  } cases[] = {{1, 100}, {2, 80}, {3, 80}, {4, 60}, {12, 60}};
  for (const auto& c : cases) {
    LunaTest::SeedRandom(7);
    Formation f(c.stage);
    for (int t = 1; t < c.interval; ++t) f.convoy.Tick();
    EXPECT_EQ(f.list.count, 0) << "stage " << c.stage;
    f.convoy.Tick();
    EXPECT_EQ(f.pattern_makers(), 1) << "stage " << c.stage;
    for (int t = 1; t < c.interval; ++t) f.convoy.Tick();
    EXPECT_EQ(f.pattern_makers(), 1) << "stage " << c.stage;
    f.convoy.Tick();
    EXPECT_EQ(f.pattern_makers(), 2) << "stage " << c.stage;
  }
}

TEST(Convoy, FrozenTicksDoNotCountTowardsTheAttack) {
  Formation f;
  for (int t = 1; t <= 50; ++t) f.convoy.Tick();
  MyShotManage shot;
  const EnemyObject& target = f.convoy.enemies[25];
  place_shot(shot, target.x, target.y);
  ASSERT_GT(f.convoy.CheckHit(&shot), 0);
  for (int t = 51; t < 115; ++t) f.convoy.Tick();
  EXPECT_EQ(f.pattern_makers(), 0);
  EXPECT_EQ(f.convoy.step_count, 99);
  f.convoy.Tick();
  EXPECT_EQ(f.pattern_makers(), 1);
}

TEST(Convoy, FullFormationAlwaysRequestsIndexZero) {
  for (unsigned long long seed = 1; seed <= 20; ++seed) {
    LunaTest::SeedRandom(seed);
    Formation f;
    f.convoy.step_count = 99;
    f.convoy.Tick();
    ASSERT_EQ(f.list.count, 1);
    EXPECT_EQ(f.list.head->bullet_pattern, 1) << "seed " << seed;
    EXPECT_EQ(f.list.head->life, 3);
  }
}

// Patterns started by each request index.
int pattern_of_request(long index) {
  const int patterns[] = {1, 3, 2, 4};
  return patterns[index];
}

// The request indices open up as the formation thins out, at 35, 25 and 15
// enemies; over many seeds every open index, and no other, is drawn.
TEST(Convoy, RequestIndicesOpenUpAtEachEnemyCountBoundary) {
  const struct {
    int active;
    std::set<int> patterns;
  } cases[] = {
      {40, {1}},       {36, {1}},       {35, {1, 3}},       {26, {1, 3}},
      {25, {1, 3, 2}}, {16, {1, 3, 2}}, {15, {1, 3, 2, 4}}, {1, {1, 3, 2, 4}},
  };
  for (const auto& c : cases) {
    std::set<int> kept;
    for (int i = 0; i < c.active; ++i) kept.insert(i);
    std::set<int> seen;
    for (unsigned long long seed = 1; seed <= 60; ++seed) {
      LunaTest::SeedRandom(seed);
      Formation f;
      f.keep_only(kept);
      f.convoy.step_count = 99;
      f.convoy.Tick();
      for (const BulletBase* o = f.list.head; o != nullptr; o = o->next) {
        if (o->bullet_pattern != 0) seen.insert(o->bullet_pattern);
      }
    }
    EXPECT_EQ(seen, c.patterns) << c.active << " enemies";
  }
}

TEST(Convoy, AttackerIsTheFrontEnemyOfARandomColumnDrawnAfterTheIndex) {
  // Seven enemies (four request indices open): column 3 has lost its front
  // row, column 5 has only its back row left, column 8 is whole.
  const std::set<int> kept = {13, 23, 35, 8, 18, 28, 38};
  const EnemyObject* fronts_expected[] = {nullptr, nullptr, nullptr};
  bool order_matters = false;
  std::set<int> columns_seen;
  for (unsigned long long seed = 1; seed <= 40; ++seed) {
    Formation f;
    f.keep_only(kept);
    fronts_expected[0] = &f.convoy.enemies[13];
    fronts_expected[1] = &f.convoy.enemies[35];
    fronts_expected[2] = &f.convoy.enemies[8];

    LunaTest::SeedRandom(seed);
    const long index = LunaMath::Rand(0, 3);
    const long column = LunaMath::Rand(0, 2);
    LunaTest::SeedRandom(seed);
    const long swapped_column = LunaMath::Rand(0, 2);
    const long swapped_index = LunaMath::Rand(0, 3);
    order_matters = order_matters || swapped_column != column || swapped_index != index;

    LunaTest::SeedRandom(seed);
    f.convoy.step_count = 99;
    f.convoy.Tick();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    EXPECT_EQ(f.convoy.bullet_maker->enemy, fronts_expected[column]);
    ASSERT_GE(f.list.count, 1);
    EXPECT_EQ(f.list.head->bullet_pattern, pattern_of_request(index));
    EXPECT_EQ(f.list.head->x, fronts_expected[column]->x);
    EXPECT_EQ(f.list.head->y, fronts_expected[column]->y);
    columns_seen.insert(static_cast<int>(column));
  }
  EXPECT_TRUE(order_matters) << "the seeds do not tell the two draw orders apart";
  EXPECT_EQ(columns_seen.size(), 3u);
}

TEST(Convoy, HitFreezesTheFormationThenRemovesTheEnemy) {
  Formation f;
  for (int t = 1; t <= 10; ++t) f.convoy.Tick();
  MyShotManage shot;
  EnemyObject& target = f.convoy.enemies[32];
  place_shot(shot, target.x, target.y);
  EXPECT_EQ(f.convoy.CheckHit(&shot), 4000);
  EXPECT_EQ(f.convoy.hit_wait, 15);
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shot.visible, 0);
  EXPECT_EQ(shot.hit_enable, 0);
  EXPECT_EQ(shot.wait, 15);
  EXPECT_EQ(f.list.count, 20);  // the explosion's particles
  EXPECT_EQ(f.list.head->x, target.x);

  const float before_x = f.convoy.enemies[10].x;
  for (int t = 11; t <= 24; ++t) {
    EXPECT_FALSE(f.convoy.Tick()) << "tick " << t;
    EXPECT_EQ(target.active, 1) << "tick " << t;
    EXPECT_EQ(target.src_x, 64) << "tick " << t;
    EXPECT_EQ(f.convoy.GetRestEnemy(), 40) << "tick " << t;
  }
  EXPECT_FALSE(f.convoy.Tick());
  EXPECT_EQ(target.active, 0);
  EXPECT_EQ(target.visible, 0);
  EXPECT_EQ(target.hit_enable, 0);
  EXPECT_EQ(target.hit_state, 0);
  EXPECT_EQ(f.convoy.GetRestEnemy(), 39);
  EXPECT_EQ(f.convoy.enemies[10].x, before_x);
  EXPECT_EQ(f.convoy.march_index, 10);
  EXPECT_EQ(f.convoy.step_count, 10);

  f.convoy.Tick();
  EXPECT_EQ(f.convoy.enemies[10].x, before_x + 6.0f);
  EXPECT_EQ(f.convoy.step_count, 11);
}

TEST(Convoy, OneShotHitsOnlyTheFirstEnemyInIndexOrder) {
  Formation f;
  // Bring row 1 of column 0 down onto the front enemy of that column.
  f.convoy.enemies[10].y = f.convoy.enemies[0].y - 4.0f;
  MyShotManage shot;
  place_shot(shot, f.convoy.enemies[0].x, f.convoy.enemies[0].y - 2.0f);
  EXPECT_EQ(f.convoy.CheckHit(&shot), 1000);
  EXPECT_EQ(f.convoy.enemies[0].hit_state, 1);
  EXPECT_EQ(f.convoy.enemies[10].hit_state, 0);
  EXPECT_EQ(f.convoy.enemies[10].hit_enable, 1);
  EXPECT_EQ(f.list.count, 20);
}

TEST(Convoy, MissedOrSpentShotsScoreNothing) {
  const struct {
    const char* name;
    bool shot_enabled;
    bool enemy_active;
    float dx;
  } cases[] = {
      {"miss", true, true, 13.0f},
      {"spent shot", false, true, 0.0f},
      {"removed enemy", true, false, 0.0f},
  };
  for (const auto& c : cases) {
    Formation f;
    EnemyObject& e = f.convoy.enemies[4];
    e.active = c.enemy_active ? 1 : 0;
    MyShotManage shot;
    place_shot(shot, e.x + c.dx, e.y);
    shot.hit_enable = c.shot_enabled ? 1 : 0;
    EXPECT_EQ(f.convoy.CheckHit(&shot), 0) << c.name;
    EXPECT_EQ(f.convoy.hit_wait, 0) << c.name;
    EXPECT_EQ(f.list.count, 0) << c.name;
  }
}

TEST(Convoy, InitLaysOutAnExplodingEnemyAsUnhit) {
  Formation f;
  MyShotManage shot;
  place_shot(shot, f.convoy.enemies[0].x, f.convoy.enemies[0].y);
  f.convoy.CheckHit(&shot);
  f.convoy.Tick();
  f.convoy.Init(1);
  const EnemyObject& e = f.convoy.enemies[0];
  EXPECT_EQ(e.hit_state, 0);
  EXPECT_EQ(e.hit_enable, 1);
  EXPECT_EQ(e.src_x, 0);
  EXPECT_EQ(f.convoy.hit_wait, 0);
  f.convoy.Tick();
  EXPECT_EQ(e.x, 46.0f);
}

TEST(Convoy, HasReachedCountsEnemiesInPlayAtOrBelowTheLine) {
  struct Case {
    const char* name;
    float y;
    bool exploding;
    bool active;
    bool reached;
  };
  const Case cases[] = {
      {"just above", 447.0f, false, true, false},
      {"on the line", 448.0f, false, true, true},
      {"below it", 455.0f, false, true, true},
      {"exploding below it", 455.0f, true, true, true},
      {"out of play below it", 455.0f, false, false, false},
  };
  for (const Case& c : cases) {
    Formation f;
    f.keep_only({17});
    EnemyObject& e = f.convoy.enemies[17];
    e.y = c.y;
    if (c.exploding) e.Hit();
    e.active = c.active ? 1 : 0;
    EXPECT_EQ(f.convoy.HasReached(448.0f), c.reached) << c.name;
  }
}

}  // namespace
