// The four bullet patterns: which makers a request makes, on which frames
// they fire and how many bullets, and the shape of what they fire.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "bullets_support.h"
#include "enemies/enemyobject.h"
#include "platform/luna.h"
#include "player/myshipmanage.h"

using bullets_support::fill_to;
using bullets_support::list_is_consistent;
using bullets_support::objects_of;

namespace {

// Request indices of the patterns (the convoy's numbering).
constexpr int REQUEST_PATTERN_1 = 0;
// The index is not the pattern number: index 1 starts pattern 3 and index 2 starts pattern 2, so
// the two middle constants must not be put into numeric order.
constexpr int REQUEST_PATTERN_3 = 1;
constexpr int REQUEST_PATTERN_2 = 2;
constexpr int REQUEST_PATTERN_4 = 3;

// The convoy's maker with an attacker in the middle of the playfield and
// the ship at its start position, straight below the attacker.
struct Attack {
  // The maker is handed the addresses of the members beside it, so an Attack has to stay where it
  // was built; the helpers take it by reference for that reason. The enemy's x of 224 lines up
  // with the ship's start, which makes an aimed shot head exactly 16384, straight down.
  explicit Attack(int level, float enemy_y = 240.0f) {
    ship.Init();
    enemy.x = 224.0f;
    enemy.y = enemy_y;
    maker.SetMyShip(&ship);
    maker.SetManager(&list);
    maker.SetEnemyObject(&enemy);
    maker.SetLevel(level);
    maker.SetLunaSprite(-1);
  }
  // The pattern makers in the list, oldest first.
  std::vector<BulletMaker*> makers() const {
    std::vector<BulletMaker*> found;
    for (BulletMaker* o : objects_of(list)) {
      // Makers and the bullets they fire share one list and one class; a non-zero bullet_pattern
      // is what tells a maker apart.
      if (o->bullet_pattern != 0) found.push_back(o);
    }
    return found;
  }
  // Everything that is not a maker counts as a bullet, including objects a test has parked in the
  // list, so run_request works with differences and not with the total.
  int bullets() const { return list.count - static_cast<int>(makers().size()); }

  BulletManage list;
  MyShipManage ship;
  EnemyObject enemy;
  BulletMaker maker;
};

// What the makers of one request do over their lives: bullets fired on
// each frame, and the frame on which the last maker's tick ended it. Only
// the makers are ticked, so every bullet fired stays countable.
struct Firing {
  std::map<int, int> bullets_by_frame;
  int last_frame = 0;
};

// Ticks the makers directly and leaves the list's own Tick out. A maker that has ended therefore
// stays in the list and is still subtracted by bullets(), which keeps the count per frame right.
// The loop ends once Tick has returned false for each maker.
Firing run_request(Attack& attack, int request_index) {
  attack.maker.RequestBullet(request_index);
  // Taken before the first tick, so it holds just the makers of this request and none of the
  // bullets they add later.
  std::vector<BulletMaker*> alive = attack.makers();
  Firing firing;
  for (int frame = 1; !alive.empty(); ++frame) {
    const int before = attack.bullets();
    std::vector<BulletMaker*> still;
    for (BulletMaker* m : alive) {
      if (m->Tick()) still.push_back(m);
    }
    alive = still;
    // Sums what all living makers fired in this frame: two makers with one bullet each give 2.
    const int fired = attack.bullets() - before;
    // Frames without a shot get no entry, so the map can be compared whole with the result of
    // frames().
    if (fired > 0) firing.bullets_by_frame[frame] = fired;
    firing.last_frame = frame;
  }
  return firing;
}

// Builds the expected map with the same count on each frame: frames({1, 30, 59}, 3) gives 1:3,
// 30:3, 59:3.
std::map<int, int> frames(std::vector<int> firing_frames, int bullets) {
  std::map<int, int> expected;
  for (int f : firing_frames) expected[f] = bullets;
  return expected;
}

// For patterns 2 to 4 the firing frames count back from 59 in even steps: pattern 4 at level 5 has
// a step of 16, giving 59, 43, 27 and 11. A changed interval thus moves the first shot and leaves
// the last one in place. The rows above level 5 expect the same as level 5.
TEST(BulletPatterns, FiringFramesAndBulletCountsByLevel) {
  const struct {
    const char* pattern;
    int request;
    int level;
    std::map<int, int> expected;
    // One more than the maker's starting life: the flying makers start with 60 and end on frame
    // 61.
    int last_frame;
  } cases[] = {
      {"1", REQUEST_PATTERN_1, 1, frames({2}, 1), 4},
      {"1", REQUEST_PATTERN_1, 2, frames({2}, 2), 4},
      {"1", REQUEST_PATTERN_1, 3, frames({2}, 3), 4},
      {"1", REQUEST_PATTERN_1, 4, frames({2}, 4), 4},
      {"1", REQUEST_PATTERN_1, 5, frames({2}, 5), 4},
      {"1", REQUEST_PATTERN_1, 7, frames({2}, 5), 4},
      {"2", REQUEST_PATTERN_2, 1, frames({1, 30, 59}, 3), 61},
      {"2", REQUEST_PATTERN_2, 2, frames({1, 30, 59}, 5), 61},
      {"2", REQUEST_PATTERN_2, 3, frames({19, 39, 59}, 7), 61},
      {"2", REQUEST_PATTERN_2, 4, frames({5, 23, 41, 59}, 9), 61},
      {"2", REQUEST_PATTERN_2, 5, frames({11, 23, 35, 47, 59}, 11), 61},
      {"2", REQUEST_PATTERN_2, 8, frames({11, 23, 35, 47, 59}, 11), 61},
      // From level 2 on, pattern 3 has two makers firing together.
      {"3", REQUEST_PATTERN_3, 1, frames({1, 30, 59}, 1), 61},
      {"3", REQUEST_PATTERN_3, 2, frames({14, 29, 44, 59}, 2), 61},
      {"3", REQUEST_PATTERN_3, 3, frames({14, 29, 44, 59}, 2), 61},
      {"3", REQUEST_PATTERN_3, 4, frames({11, 23, 35, 47, 59}, 2), 61},
      {"3", REQUEST_PATTERN_3, 5, frames({9, 19, 29, 39, 49, 59}, 2), 61},
      {"3", REQUEST_PATTERN_3, 6, frames({9, 19, 29, 39, 49, 59}, 2), 61},
      // From level 3 on, pattern 4 has two makers firing together.
      {"4", REQUEST_PATTERN_4, 1, frames({19, 59}, 10), 61},
      {"4", REQUEST_PATTERN_4, 2, frames({19, 59}, 16), 61},
      {"4", REQUEST_PATTERN_4, 3, frames({29, 59}, 48), 61},
      {"4", REQUEST_PATTERN_4, 4, frames({9, 34, 59}, 56), 61},
      {"4", REQUEST_PATTERN_4, 5, frames({11, 27, 43, 59}, 72), 61},
      {"4", REQUEST_PATTERN_4, 9, frames({11, 27, 43, 59}, 72), 61},
  };
  for (const auto& c : cases) {
    Attack attack(c.level);
    const Firing firing = run_request(attack, c.request);
    EXPECT_EQ(firing.bullets_by_frame, c.expected) << "pattern " << c.pattern << " L " << c.level;
    EXPECT_EQ(firing.last_frame, c.last_frame) << "pattern " << c.pattern << " L " << c.level;
  }
}

// Angles divide the full circle into 65536 units and y grows downwards, so 16384, a quarter turn,
// is straight down. The bullets themselves are never ticked here, so speed and life still have
// their starting values.
TEST(BulletPatterns, ColumnDropsStraightDownAtFallingSpeeds) {
  Attack attack(3);
  run_request(attack, REQUEST_PATTERN_1);
  std::vector<float> speeds;
  for (const BulletMaker* b : objects_of(attack.list)) {
    if (b->bullet_pattern != 0) continue;
    speeds.push_back(b->speed);
    EXPECT_EQ(b->direction, 16384.0f);
    EXPECT_EQ(b->life, 3600);
    EXPECT_EQ(b->width, 8);  // set-up 001
    EXPECT_EQ(b->hit_size, 4.0f);
  }
  // The order matters: the list is walked oldest first, so the bullet fired first is the fastest
  // and each later one is 0.5 slower.
  EXPECT_EQ(speeds, (std::vector<float>{3.0f, 2.5f, 2.0f}));
}

// Returns the headings in firing order, which the fan tests rely on: the aimed bullet comes first,
// then each pair with the plus side before the minus side.
std::vector<float> bullet_headings(const Attack& attack) {
  std::vector<float> headings;
  for (const BulletMaker* b : objects_of(attack.list)) {
    if (b->bullet_pattern == 0) headings.push_back(b->direction);
  }
  return headings;
}

// Level 2 fires five bullets: the aimed one, then 3276 to either side, then twice that, 6552. The
// side step depends on the level, as level 1 uses 3640.
TEST(BulletPatterns, FanIsAimedAtTheShipAndSpreadsInPairs) {
  const struct {
    int level;
    std::vector<float> headings;
  } cases[] = {
      {1, {16384.0f, 16384.0f + 3640.0f, 16384.0f - 3640.0f}},
      {2,
       {16384.0f, 16384.0f + 3276.0f, 16384.0f - 3276.0f, 16384.0f + 6552.0f, 16384.0f - 6552.0f}},
  };
  for (const auto& c : cases) {
    Attack attack(c.level);
    attack.maker.RequestBullet(REQUEST_PATTERN_2);
    attack.list.head->Tick();  // frame 1 fires at both levels
    EXPECT_EQ(bullet_headings(attack), c.headings) << "L " << c.level;
    for (const BulletMaker* b : objects_of(attack.list)) {
      if (b->bullet_pattern != 0) continue;
      EXPECT_EQ(b->speed, 2.0f);
      EXPECT_EQ(b->life, 3600);
      EXPECT_EQ(b->width, 12);  // set-up 002
    }
  }
}

TEST(BulletPatterns, EachFanIsAimedAnew) {
  Attack attack(1);
  attack.maker.RequestBullet(REQUEST_PATTERN_2);
  // The list was empty before the request, so its head is the maker; bullets are added behind it.
  BulletMaker* maker = attack.list.head;
  maker->Tick();
  // Moved after the first fan and before the second, so a heading kept from frame 1 would show up
  // as wrong.
  attack.ship.x = 24.0f;
  // Stops exactly on frame 30, the second firing frame at level 1, so the maker still stands where
  // it aimed from when the expected heading is worked out below.
  for (int frame = 2; frame <= 30; ++frame) maker->Tick();
  const std::vector<float> headings = bullet_headings(attack);
  // Entries 0 to 2 belong to the first fan and 3 to 5 to the second; the indexing below needs all
  // six.
  ASSERT_EQ(headings.size(), 6u);
  const float aimed =
      static_cast<float>(LunaMath::Atan(attack.ship.x - maker->x, attack.ship.y - maker->y));
  // Makes sure the ship moved far enough to matter: with an unchanged heading, the checks below
  // would pass even if the aim were never renewed.
  EXPECT_NE(aimed, 16384.0f);
  EXPECT_EQ(headings[3], aimed);
  EXPECT_EQ(headings[4], aimed + 3640.0f);
  EXPECT_EQ(headings[5], aimed - 3640.0f);
}

// In the rows with two makers, direction plus angle comes to 49152 for both, as 49152 + 0 and
// 32768 + 16384, while their turns have opposite signs.
struct MakerStart {
  float direction, angle, speed, turn;
  int hit_enable;
};

// Reads the makers straight after the request, before any tick has moved or turned them.
TEST(BulletPatterns, FlyingMakersByLevel) {
  const struct {
    const char* pattern;
    int request;
    int level;
    std::vector<MakerStart> makers;
  } cases[] = {
      {"3", REQUEST_PATTERN_3, 1, {{49152, 0, 0.5f, 0, 1}}},
      {"3", REQUEST_PATTERN_3, 2, {{49152, 0, 1.0f, 1, 1}, {32768, 16384, 1.0f, -1, 1}}},
      {"3", REQUEST_PATTERN_3, 3, {{49152, 0, 1.5f, 200, 1}, {32768, 16384, 1.5f, -200, 1}}},
      {"3", REQUEST_PATTERN_3, 4, {{49152, 0, 2.0f, 300, 1}, {32768, 16384, 2.0f, -300, 1}}},
      {"3", REQUEST_PATTERN_3, 5, {{49152, 0, 3.0f, 300, 1}, {32768, 16384, 3.0f, -300, 1}}},
      {"4", REQUEST_PATTERN_4, 1, {{49152, 0, 0.5f, 0, 1}}},
      {"4", REQUEST_PATTERN_4, 2, {{49152, 0, 1.0f, 0, 1}}},
      {"4", REQUEST_PATTERN_4, 3, {{49152, 0, 1.5f, 200, 1}, {32768, 16384, 1.5f, -200, 0}}},
      {"4", REQUEST_PATTERN_4, 4, {{49152, 0, 2.0f, 300, 1}, {32768, 16384, 2.0f, -300, 0}}},
      {"4", REQUEST_PATTERN_4, 7, {{49152, 0, 3.0f, 300, 1}, {32768, 16384, 3.0f, -300, 0}}},
  };
  for (const auto& c : cases) {
    Attack attack(c.level);
    attack.maker.RequestBullet(c.request);
    const std::vector<BulletMaker*> makers = attack.makers();
    ASSERT_EQ(makers.size(), c.makers.size()) << "pattern " << c.pattern << " L " << c.level;
    for (std::size_t i = 0; i < makers.size(); ++i) {
      const MakerStart& want = c.makers[i];
      SCOPED_TRACE(testing::Message()
                   << "pattern " << c.pattern << " L " << c.level << " maker " << i);
      EXPECT_EQ(makers[i]->direction, want.direction);
      EXPECT_EQ(makers[i]->angle, want.angle);
      EXPECT_EQ(makers[i]->speed, want.speed);
      EXPECT_EQ(makers[i]->turn, want.turn);
      // This is where the patterns differ: the second maker has hit_enable 1 in pattern 3 but 0 in
      // pattern 4.
      EXPECT_EQ(makers[i]->hit_enable, want.hit_enable);
      EXPECT_EQ(makers[i]->life, 60);
      // The level is passed on as requested, without a cap: the level 7 row expects 7.
      EXPECT_EQ(makers[i]->level, c.level);
    }
  }
}

TEST(BulletPatterns, SecondLargeBulletMakerStopsTurningOnceItsAngleIsNegative) {
  Attack attack(5);
  attack.maker.RequestBullet(REQUEST_PATTERN_3);
  // at() throws if the request made fewer than two makers, where plain indexing would read past
  // the end.
  BulletMaker* second = attack.makers().at(1);
  for (int frame = 1; frame <= 61; ++frame) {
    second->Tick();
    // The angle is 184 after frame 54, still positive, so one more turn of -300 takes it to -116
    // on frame 55. From then on it must stay there, not return to zero.
    const float expected = frame <= 55 ? 16384.0f - 300.0f * static_cast<float>(frame) : -116.0f;
    ASSERT_EQ(second->angle, expected) << "frame " << frame;
  }
}

TEST(BulletPatterns, LargeBulletsLeaveFromTheMakerAimedAtTheShip) {
  Attack attack(1);
  attack.maker.RequestBullet(REQUEST_PATTERN_3);
  BulletMaker* maker = attack.list.head;
  // Off to one side, so that the expected heading differs from straight down and depends on the
  // maker's position.
  attack.ship.x = 100.0f;
  maker->Tick();
  // Without a shot the tail would be the maker itself, and the position checks below would compare
  // it with itself.
  ASSERT_EQ(attack.list.count, 2);
  const BulletMaker* b = attack.list.tail;
  EXPECT_EQ(b->x, maker->x);
  EXPECT_EQ(b->y, maker->y);
  EXPECT_EQ(b->y, 239.5f);  // the maker moved up before firing
  EXPECT_EQ(b->direction,
            static_cast<float>(LunaMath::Atan(100.0f - maker->x, attack.ship.y - maker->y)));
  EXPECT_EQ(b->speed, 2.5f);
  EXPECT_EQ(b->life, 6000);
  EXPECT_EQ(b->width, 16);  // set-up 003
  EXPECT_EQ(b->hit_size, 7.0f);
}

// The step is 65536 divided by the bullets in one ring: 65536 / 16 = 4096. Only the first maker is
// ticked, so level 5 shows 36 bullets here and not the 72 that its two makers fire together.
TEST(BulletPatterns, RingsStartAlongXAndStepEvenlyRound) {
  const struct {
    int level;
    int bullets;
    float step;
    float speed, turn, speed_max;
  } cases[] = {
      {1, 10, 6553.6f, 1.0f, 0.0f, 1.5f},
      {2, 16, 4096.0f, 1.4f, 50.0f, 1.8f},
      {5, 36, 1820.444f, 1.8f, 100.0f, 3.0f},
  };
  for (const auto& c : cases) {
    Attack attack(c.level);
    attack.maker.RequestBullet(REQUEST_PATTERN_4);
    BulletMaker* maker = attack.makers().front();
    // Stops at the first ring, after 19 ticks at level 1; the limit of 61 turns a maker that never
    // fires into a failed count instead of an endless loop.
    for (int frame = 0; frame < 61 && attack.bullets() == 0; ++frame) maker->Tick();
    std::vector<const BulletMaker*> ring;
    for (const BulletMaker* b : objects_of(attack.list)) {
      if (b->bullet_pattern == 0) ring.push_back(b);
    }
    ASSERT_EQ(static_cast<int>(ring.size()), c.bullets) << "L " << c.level;
    EXPECT_EQ(ring[0]->direction, 0.0f) << "L " << c.level;
    for (int i = 0; i < c.bullets; ++i) {
      SCOPED_TRACE(testing::Message() << "L " << c.level << " bullet " << i);
      // The tolerance covers the rounded step in the table: 1820.444 is about 0.00044 short, which
      // adds up to roughly 0.016 by bullet 35.
      EXPECT_NEAR(ring[i]->direction, c.step * static_cast<float>(i), 0.05);
      EXPECT_EQ(ring[i]->speed, c.speed);
      EXPECT_EQ(ring[i]->turn, c.turn);
      EXPECT_EQ(ring[i]->accel, 0.1f);
      EXPECT_EQ(ring[i]->speed_max, c.speed_max);
      EXPECT_EQ(ring[i]->life, 6000);
      EXPECT_EQ(ring[i]->width, 12);  // set-up 002
    }
  }
}

// At level 1 the speed climbs from 1.0 by 0.1 a frame and reaches 1.5 after five steps. Rounding
// in the sum can decide whether the limit is reached on a given step, hence the count of steps
// beside the final speed.
TEST(BulletPatterns, RingBulletsAccelerateInSinglePrecision) {
  const struct {
    int level;
    int steps;
    float final_speed;
  } cases[] = {{1, 5, 1.5f}, {3, 9, 2.3f}};
  for (const auto& c : cases) {
    Attack attack(c.level);
    attack.maker.RequestBullet(REQUEST_PATTERN_4);
    BulletMaker* maker = attack.makers().front();
    for (int frame = 0; frame < 61 && attack.bullets() == 0; ++frame) maker->Tick();
    BulletMaker* bullet = attack.list.tail;
    int steps = 0;
    // Thirty frames go well past the nine steps expected at most, so a speed that kept on rising
    // would be noticed.
    for (int frame = 0; frame < 30; ++frame) {
      const float before = bullet->speed;
      bullet->Tick();
      if (bullet->speed != before) ++steps;
    }
    EXPECT_EQ(steps, c.steps) << "L " << c.level;
    EXPECT_NEAR(bullet->speed, c.final_speed, 1e-4) << "L " << c.level;
  }
}

TEST(BulletPatterns, MakerLeavingThePlayfieldFiresOnItsLastFrame) {
  // Starting at y -1 and climbing 0.5 a frame, the maker's 32-pixel box
  // leaves the playfield on frame 30, one of its firing frames at L 1.
  Attack attack(1, -1.0f);
  const Firing firing = run_request(attack, REQUEST_PATTERN_3);
  // On frame 30 y is -1 - 30 * 0.5 = -16, so the lower edge of the box is at 0. The shot due on
  // frame 59 never comes, but the one due on the leaving frame still does.
  EXPECT_EQ(firing.bullets_by_frame, frames({1, 30}, 1));
  EXPECT_EQ(firing.last_frame, 30);
}

TEST(BulletPatterns, ListRemovesMakersWhenTheirTimeIsUp) {
  const struct {
    int request;
    int last_frame;
  } cases[] = {{REQUEST_PATTERN_1, 4}, {REQUEST_PATTERN_2, 61}, {REQUEST_PATTERN_4, 61}};
  for (const auto& c : cases) {
    Attack attack(5);
    attack.maker.RequestBullet(c.request);
    // Unlike run_request, this ticks the whole list, bullets included, and stops one frame short
    // of the end so that the next tick alone must remove the makers.
    for (int frame = 1; frame < c.last_frame; ++frame) attack.list.Tick();
    EXPECT_FALSE(attack.makers().empty()) << "request " << c.request;
    attack.list.Tick();
    EXPECT_TRUE(attack.makers().empty()) << "request " << c.request;
    EXPECT_TRUE(list_is_consistent(attack.list));
  }
}

TEST(BulletPatterns, RequestIntoANearlyFullListKeepsTheFirstMaker) {
  Attack attack(2);
  // The list holds at most 5000 objects, so this leaves one place for the two makers that pattern
  // 3 wants at level 2.
  fill_to(attack.list, 4999);
  attack.maker.RequestBullet(REQUEST_PATTERN_3);
  EXPECT_EQ(attack.list.count, 5000);
  ASSERT_EQ(attack.makers().size(), 1u);
  EXPECT_EQ(attack.list.tail->bullet_pattern, 3);
  // The sign tells which maker got in: the first turns by 1, the second by -1.
  EXPECT_EQ(attack.list.tail->turn, 1.0f);
  EXPECT_TRUE(list_is_consistent(attack.list));
}

TEST(BulletPatterns, FanIntoAFullListGoesOnAfterARefusal) {
  // With room for two, the aimed bullet and the first side bullet fit;
  // the rest of the fan is refused and deleted without stopping the step.
  Attack attack(5);
  // The request has to come before the filling: the maker is then the head and already one of the
  // 4998.
  attack.maker.RequestBullet(REQUEST_PATTERN_2);
  fill_to(attack.list, 4998);
  BulletMaker* maker = attack.list.head;
  // Frame 11 is the first firing frame at level 5. Of the eleven bullets in the fan, two are added
  // and nine refused.
  for (int frame = 1; frame <= 11; ++frame) maker->Tick();
  EXPECT_EQ(attack.list.count, 5000);
  // The last bullet to fit is the plus side of the first pair, one level 5 step of 1456 away from
  // the aimed one.
  EXPECT_EQ(attack.list.tail->direction, 16384.0f + 1456.0f);
  EXPECT_TRUE(list_is_consistent(attack.list));
}

}  // namespace
