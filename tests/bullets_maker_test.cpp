// The bullet maker: explosion effects, aiming, the request index mapping,
// the bullet set-ups and the step chosen by the bullet pattern.
#include <gtest/gtest.h>

#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "bullets_support.h"
#include "enemies/enemyobject.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"

using bullets_support::fill_to;
using bullets_support::list_is_consistent;
using bullets_support::objects_of;

namespace {

// The tests only compare this handle, to see that spawned objects carry the maker's; nothing is
// drawn with it.
constexpr LSPRITE BULLET_BATCH = 7;

// The convoy's maker as the director wires it, with an attacker in the
// middle of the playfield and the ship at its start position.
struct Spawner {
  // The maker keeps pointers to the other members, so a Spawner must stay where it was built: a
  // copy's maker would still point into the original. The maker is declared last and so is
  // destroyed before the things it points to.
  Spawner() {
    ship.Init();
    enemy.x = 224.0f;
    enemy.y = 240.0f;
    maker.SetMyShip(&ship);
    maker.SetManager(&list);
    maker.SetEnemyObject(&enemy);
    maker.SetLunaSprite(BULLET_BATCH);
  }
  BulletManage list;
  MyShipManage ship;
  EnemyObject enemy;
  BulletMaker maker;
};

TEST(BulletMaker, RequestEffectSpawnsItsKindOfBurst) {
  const struct {
    int kind;
    int particles;
    int life;
    float min_speed;
    float turn;
  } cases[] = {
      {1, 20, 20, 1.0f, 0.0f},
      {2, 80, 30, 2.0f, 300.0f},
      {0, 10, 30, 2.0f, 0.0f},
      {7, 10, 30, 2.0f, 0.0f},
  };
  // Kind 7 stands for unknown kinds, which get the same burst as kind 0. The fixed seed makes the
  // random values repeat from run to run, and the checks on them are ranges.
  for (const auto& c : cases) {
    LunaTest::SeedRandom(42);
    Spawner s;
    s.maker.RequestEffect(c.kind, 100.0f, 200.0f);
    ASSERT_EQ(s.list.count, c.particles) << "kind " << c.kind;
    for (const BulletMaker* p : objects_of(s.list)) {
      EXPECT_EQ(p->bullet_pattern, 0);
      EXPECT_EQ(p->x, 100.0f);
      EXPECT_EQ(p->y, 200.0f);
      EXPECT_EQ(p->width, 16);
      EXPECT_EQ(p->height, 16);
      EXPECT_EQ(p->centered, 1);
      EXPECT_EQ(p->z, 5);
      EXPECT_EQ(p->life, c.life);
      EXPECT_EQ(p->alpha, 0.5f);
      EXPECT_TRUE(p->src_x == 0 || p->src_x == 16 || p->src_x == 32) << p->src_x;
      EXPECT_EQ(p->src_y, 96);
      EXPECT_EQ(p->src_w, 16);
      EXPECT_EQ(p->src_h, 16);
      EXPECT_GE(p->direction, 0.0f);
      EXPECT_LE(p->direction, 65535.0f);
      EXPECT_EQ(p->angle, 0.0f);
      EXPECT_GE(p->speed, c.min_speed);
      // The random part of the speed spans 2 for these kinds, so kind 1 runs from 1 to 3 and kind
      // 2 from 2 to 4.
      EXPECT_LE(p->speed, c.min_speed + 2.0f);
      EXPECT_EQ(p->turn, c.turn);
      EXPECT_GE(p->spin, 3000.0f);
      EXPECT_LE(p->spin, 4000.0f);
      EXPECT_GE(p->accel, -0.03f);
      EXPECT_LE(p->accel, -0.02f);
      EXPECT_EQ(p->speed_max, 5.0f);
      EXPECT_EQ(p->angle_max, 30000.0f);
      // With the hit flag off, CheckHit and DisableAllBullet both pass particles over.
      EXPECT_EQ(p->hit_enable, 0);
      EXPECT_EQ(p->graze_enable, 0);
      EXPECT_EQ(p->active, 1);
      EXPECT_EQ(p->visible, 1);
      EXPECT_EQ(p->sprite, BULLET_BATCH);
    }
  }
}

TEST(BulletMaker, ParticleDrawsAreImageHeadingSpeedSpinBraking) {
  for (unsigned long long seed : {1ull, 2ull, 3ull, 99ull}) {
    LunaTest::SeedRandom(seed);
    // These draws mirror the maker's own, in the same order. Adding, dropping or swapping a draw
    // in the maker shifts the values that follow and breaks the comparison, so both places must
    // change together.
    const long image = LunaMath::Rand(0, 2);
    const float heading = LunaMath::RandF();
    const float speed = LunaMath::RandF();
    const long spin = LunaMath::Rand(0, 1000);
    const float brake = LunaMath::RandF();

    // Seeding again replays the sequence from its start. Building the Spawner comes after it, so
    // its set-up must not draw random numbers either.
    LunaTest::SeedRandom(seed);
    Spawner s;
    s.maker.RequestEffect(1, 50.0f, 60.0f);
    // Only the first particle is compared, since the draws above cover just one.
    const BulletMaker* p = s.list.head;
    EXPECT_EQ(p->src_x, 16 * image) << "seed " << seed;
    // The expected value is worked out in double and then narrowed to float, because the
    // comparison is exact. A heading of 0.5 gives 32767.5.
    EXPECT_EQ(p->direction, static_cast<float>(heading * 65535.0)) << "seed " << seed;
    EXPECT_EQ(p->speed, static_cast<float>(1.0 + 2.0 * speed)) << "seed " << seed;
    EXPECT_EQ(p->spin, static_cast<float>(3000 + spin)) << "seed " << seed;
    EXPECT_EQ(p->accel, static_cast<float>(-0.02 - 0.01 * brake)) << "seed " << seed;
  }
}

TEST(BulletMaker, EffectIntoANearlyFullListKeepsWhatFits) {
  Spawner s;
  fill_to(s.list, 4990);
  s.maker.RequestEffect(1, 10.0f, 10.0f);
  // Ten places are free for a burst of 20, so half of it is refused. Source row 96 then picks the
  // particles out from the filling.
  EXPECT_EQ(s.list.count, 5000);
  EXPECT_TRUE(list_is_consistent(s.list));
  int particles = 0;
  for (const BulletMaker* o : objects_of(s.list)) {
    if (o->src_y == 96) ++particles;
  }
  EXPECT_EQ(particles, 10);
}

TEST(BulletMaker, AimShipPointsAtTheShip) {
  const struct {
    const char* name;
    float dx, dy;  // ship position relative to the bullet
    float expected;
  } cases[] = {
      {"on the ship", 0.0f, 0.0f, 16384.0f},    {"ship below", 0.0f, 50.0f, 16384.0f},
      {"ship above", 0.0f, -50.0f, 49152.0f},   {"ship to the left", -50.0f, 0.0f, 32768.0f},
      {"ship to the right", 50.0f, 0.0f, 0.0f},
  };
  // Directions start at the right and grow clockwise on the screen, where y runs down, with 16384
  // to a quarter turn: down is 16384, left 32768, up 49152. A bullet exactly on the ship has no
  // direction to take and gets straight down.
  for (const auto& c : cases) {
    Spawner s;
    BulletMaker bullet;
    // The bullet is moved rather than the ship, hence the minus: with dx = 50 it sits 50 to the
    // left and must aim right, at 0.
    bullet.x = s.ship.x - c.dx;
    bullet.y = s.ship.y - c.dy;
    // The value only has to be recognisable: aiming sets direction and must leave angle alone.
    bullet.angle = 123.0f;
    s.maker.aim_ship(&bullet, &s.ship);
    EXPECT_EQ(bullet.direction, c.expected) << c.name;
    EXPECT_EQ(bullet.angle, 123.0f) << c.name;
  }
}

TEST(BulletMaker, RequestIndexStartsItsPattern) {
  const struct {
    int index;
    int pattern;
  } cases[] = {{-1, 1}, {0, 1}, {1, 3}, {2, 2}, {3, 4}, {9, 1}};
  for (const auto& c : cases) {
    Spawner s;
    // At level 1 these requests add a single maker, so the head is the one to look at. Index and
    // pattern differ: 1 starts pattern 3 and 3 starts pattern 4, while -1 and 9 fall back to
    // pattern 1.
    s.maker.SetLevel(1);
    s.maker.RequestBullet(c.index);
    ASSERT_EQ(s.list.count, 1) << "index " << c.index;
    EXPECT_EQ(s.list.head->bullet_pattern, c.pattern) << "index " << c.index;
  }
}

TEST(BulletMaker, PatternMakerStartsAtTheEnemyWithCopiesOfTheLinks) {
  Spawner s;
  s.maker.SetLevel(4);
  s.maker.RequestBullet(2);
  ASSERT_EQ(s.list.count, 1);
  const BulletMaker* m = s.list.head;
  // The position is the enemy's, not that of the maker that took the request.
  EXPECT_EQ(m->x, 224.0f);
  EXPECT_EQ(m->y, 240.0f);
  EXPECT_EQ(m->centered, 1);
  EXPECT_EQ(m->width, 32);
  EXPECT_EQ(m->height, 32);
  EXPECT_EQ(m->z, 5);
  EXPECT_EQ(m->alpha, 1.0f);
  EXPECT_EQ(m->src_x, 0);
  EXPECT_EQ(m->src_y, 64);
  EXPECT_EQ(m->src_w, 32);
  EXPECT_EQ(m->src_h, 32);
  EXPECT_EQ(m->speed, 0.0f);
  EXPECT_EQ(m->speed_max, 5.0f);
  EXPECT_EQ(m->angle_max, 30000.0f);
  EXPECT_EQ(m->life, 60);
  EXPECT_EQ(m->hit_enable, 1);
  EXPECT_EQ(m->graze_enable, 0);
  // The hit flag is on with radius 0, so the maker hits only within the ship's own radius, and it
  // still counts when bullets are cleared for score.
  EXPECT_EQ(m->hit_size, 0.0f);
  EXPECT_EQ(m->active, 1);
  EXPECT_EQ(m->visible, 1);
  EXPECT_EQ(m->sprite, BULLET_BATCH);
  // The new maker holds the same pointers, not copies of what they point to, so the ship, list and
  // enemy must outlive it.
  EXPECT_EQ(m->ship, &s.ship);
  EXPECT_EQ(m->manager, &s.list);
  EXPECT_EQ(m->enemy, &s.enemy);
  EXPECT_EQ(m->level, 4);
}

TEST(BulletMaker, BulletSetUps) {
  const struct {
    // The set-ups share one signature, so a member pointer lets a single loop check them.
    void (BulletMaker::*setup)(BulletBase*);
    const char* name;
    int width, height, src_x, src_y, src_w, src_h;
    float direction;
    int life;
    float hit, graze;
  } cases[] = {
      {&BulletMaker::set_obj_001, "001", 8, 16, 16, 32, 16, 32, 16384.0f, 3600, 4.0f, 11.0f},
      {&BulletMaker::set_obj_002, "002", 12, 12, 0, 32, 16, 16, 16384.0f, 3600, 0.0f, 12.0f},
      {&BulletMaker::set_obj_003, "003", 16, 16, 32, 32, 32, 32, 49152.0f, 6000, 7.0f, 14.0f},
  };
  for (const auto& c : cases) {
    Spawner s;
    // Bullets start where the calling maker stands; two different values would show up swapped
    // coordinates.
    s.maker.x = 31.0f;
    s.maker.y = 47.0f;
    BulletMaker b;
    // These leftovers must be overwritten: a set-up has to write the fields itself and not count
    // on a fresh object.
    b.bullet_pattern = 3;
    b.turn = 5.0f;
    b.rot_z = 99.0f;
    (s.maker.*c.setup)(&b);
    EXPECT_EQ(b.bullet_pattern, 0) << c.name;
    EXPECT_EQ(b.x, 31.0f) << c.name;
    EXPECT_EQ(b.y, 47.0f) << c.name;
    EXPECT_EQ(b.width, c.width) << c.name;
    EXPECT_EQ(b.height, c.height) << c.name;
    EXPECT_EQ(b.src_x, c.src_x) << c.name;
    EXPECT_EQ(b.src_y, c.src_y) << c.name;
    EXPECT_EQ(b.src_w, c.src_w) << c.name;
    EXPECT_EQ(b.src_h, c.src_h) << c.name;
    EXPECT_EQ(b.direction, c.direction) << c.name;
    EXPECT_EQ(b.life, c.life) << c.name;
    EXPECT_EQ(b.hit_size, c.hit) << c.name;
    // The square is stored beside the radius and must change with it, for example 7 and 49. Small
    // whole numbers are exact in float, so equality holds.
    EXPECT_EQ(b.hit_size_sq, c.hit * c.hit) << c.name;
    EXPECT_EQ(b.graze_size, c.graze) << c.name;
    EXPECT_EQ(b.centered, 1) << c.name;
    EXPECT_EQ(b.z, 5) << c.name;
    EXPECT_EQ(b.alpha, 1.0f) << c.name;
    EXPECT_EQ(b.rot_z, 0.0f) << c.name;
    EXPECT_EQ(b.angle, 0.0f) << c.name;
    EXPECT_EQ(b.speed, 3.0f) << c.name;
    EXPECT_EQ(b.turn, 0.0f) << c.name;
    EXPECT_EQ(b.speed_max, 5.0f) << c.name;
    EXPECT_EQ(b.angle_max, 30000.0f) << c.name;
    EXPECT_EQ(b.hit_enable, 1) << c.name;
    EXPECT_EQ(b.graze_enable, 1) << c.name;
    EXPECT_EQ(b.active, 1) << c.name;
    EXPECT_EQ(b.visible, 1) << c.name;
    EXPECT_EQ(b.sprite, BULLET_BATCH) << c.name;
  }
}

TEST(BulletMaker, BulletPatternChoosesTheStep) {
  // A maker one frame from dropping a pattern 1 column: only patterns 1
  // and above the last pattern drop it on this frame.
  const struct {
    int pattern;
    int spawned;
  } cases[] = {{-3, 0}, {0, 0}, {1, 2}, {5, 2}, {12, 2}};
  for (const auto& c : cases) {
    Spawner s;
    BulletMaker m;
    m.x = 100.0f;
    m.y = 100.0f;
    m.speed = 0.0f;
    // Life goes from 2 to 1 in this tick, the frame on which the column drops, and at level 2 the
    // column has two bullets.
    m.life = 2;
    m.level = 2;
    m.bullet_pattern = c.pattern;
    m.SetManager(&s.list);
    EXPECT_TRUE(m.Tick());
    // The maker is on the stack and never listed, so the count is its spawns alone.
    EXPECT_EQ(s.list.count, c.spawned) << "pattern " << c.pattern;
  }
}

TEST(BulletMaker, PlainObjectWithoutLinksTicksSafely) {
  BulletMaker m;
  m.x = 50.0f;
  m.y = 50.0f;
  m.life = 10;
  EXPECT_TRUE(m.Tick());
  // Nothing set speed or direction, so the step of one pixel to the right comes from the defaults.
  // The ship, list and enemy were never set either, and this step must not need them.
  EXPECT_EQ(m.x, 51.0f);
  EXPECT_EQ(m.life, 9);
}

}  // namespace
