// The bullet list: its limit, unlinking, spawns during a pass, hits and
// grazes, the stage-clear fade-out, drawing and ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "bullets_support.h"
#include "player/myshipmanage.h"

using bullets_support::fill_to;
using bullets_support::list_is_consistent;
using bullets_support::objects_of;
using bullets_support::parked_bullet;

namespace {

// A listed object that reports its own deletion.
struct CountedMaker : BulletMaker {
  // The counter belongs to the test and must outlive the list as well as the object, because the
  // list's own destructor deletes what is left and still adds to it. The tests therefore declare
  // the counter before the list.
  explicit CountedMaker(int* deleted_counter) : deleted(deleted_counter) {}
  ~CountedMaker() override { ++*deleted; }
  int* deleted;
};

TEST(BulletList, EmptyListTicksNothingAndReportsNoGrazes) {
  BulletManage list;
  EXPECT_FALSE(list.Tick());
  EXPECT_EQ(list.Display(), 0);
  EXPECT_EQ(list.GetGraze(), 0);
  EXPECT_EQ(list.DisableAllBullet(), 0);
  EXPECT_TRUE(list_is_consistent(list));
}

TEST(BulletList, AcceptsUpTo5000AndTheCallerKeepsTheRefusedObject) {
  BulletManage list;
  // One free place remains, so the next two adds fall on either side of the limit: the 5000th
  // object is taken and the 5001st is refused.
  fill_to(list, 4999);
  BulletMaker* last = parked_bullet();
  EXPECT_TRUE(list.AddBullet(last));
  EXPECT_EQ(list.count, 5000);
  EXPECT_EQ(list.tail, last);

  BulletMaker refused;
  EXPECT_FALSE(list.AddBullet(&refused));
  EXPECT_EQ(list.count, 5000);
  EXPECT_EQ(list.tail, last);
  EXPECT_EQ(last->next, nullptr);
  // A refusal must leave the object unlinked as well as the list unchanged, since a stray link
  // would lead from the caller's object into a list that does not own it.
  EXPECT_EQ(refused.prev, nullptr);
  EXPECT_EQ(refused.next, nullptr);
  EXPECT_TRUE(list_is_consistent(list));
  // `refused` lives on the stack: had the list taken it, its destructor
  // would delete it a second time.
}

TEST(BulletList, AddingKeepsOrderOfArrival) {
  BulletManage list;
  std::vector<BulletMaker*> added;
  for (int i = 0; i < 4; ++i) {
    added.push_back(parked_bullet());
    ASSERT_TRUE(list.AddBullet(added.back()));
  }
  // The tests below find spawned bullets by index, which works only because new objects go to the
  // tail.
  EXPECT_EQ(objects_of(list), added);
  EXPECT_EQ(list.head, added.front());
  EXPECT_TRUE(list_is_consistent(list));
}

TEST(BulletList, ObjectsWhoseTickEndsThemAreUnlinkedAndDeleted) {
  const struct {
    const char* name;
    int size;
    std::vector<int> dying;
  } cases[] = {
      {"only object", 1, {0}},
      {"head", 5, {0}},
      {"tail", 5, {4}},
      {"middle", 5, {2}},
      {"head and tail", 5, {0, 4}},
      {"neighbours", 5, {1, 2}},
      {"all", 5, {0, 1, 2, 3, 4}},
  };
  // Objects with life 0 go on the next tick, while the survivors' 50 is far from running out. The
  // neighbours case matters because the pass must find its way on when the object after a deleted
  // one is deleted too.
  for (const auto& c : cases) {
    int deleted = 0;
    BulletManage list;
    std::vector<BulletMaker*> objects;
    for (int i = 0; i < c.size; ++i) {
      auto* o = new CountedMaker(&deleted);
      o->x = 100.0f;
      o->y = 100.0f;
      o->speed = 0.0f;
      o->life = 50;
      objects.push_back(o);
      list.AddBullet(o);
    }
    for (int i : c.dying) objects[i]->life = 0;
    // Survivors are picked before the tick, because afterwards the pointers to dying objects
    // dangle and their life can no longer be read.
    std::vector<BulletMaker*> survivors;
    for (int i = 0; i < c.size; ++i) {
      if (objects[i]->life > 0) survivors.push_back(objects[i]);
    }

    // The result is true even where the pass empties the list, as in the first and last cases.
    // Only a list that was empty beforehand gives false.
    EXPECT_TRUE(list.Tick()) << c.name;
    EXPECT_EQ(deleted, static_cast<int>(c.dying.size())) << c.name;
    EXPECT_EQ(objects_of(list), survivors) << c.name;
    EXPECT_TRUE(list_is_consistent(list)) << c.name;
  }
}

// A pattern 1 maker that drops its column (three bullets at level 3) on
// the next tick.
BulletMaker* column_maker_about_to_fire(BulletManage& list) {
  auto* maker = parked_bullet();
  maker->bullet_pattern = 1;
  // The countdown comes before the step, so 2 becomes 1, the frame on which the column drops. The
  // maker itself outlives that pass.
  maker->life = 2;
  maker->level = 3;
  maker->SetManager(&list);
  return maker;
}

TEST(BulletList, SpawnsFromTheMiddleAreTickedInTheSamePass) {
  BulletManage list;
  list.AddBullet(parked_bullet());
  list.AddBullet(column_maker_about_to_fire(list));
  list.AddBullet(parked_bullet());

  list.Tick();
  const std::vector<BulletMaker*> objects = objects_of(list);
  // Three objects were listed and the maker adds three behind them, so the new bullets are at 3 to
  // 5. The pass still has the third object to visit after the maker, and from there it runs on
  // into them: one tick takes life from 3600 to 3599 and moves them down from 200.
  ASSERT_EQ(objects.size(), 6u);
  for (std::size_t i = 3; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->life, 3599) << "spawned bullet " << i;
    EXPECT_GT(objects[i]->y, 200.0f) << "spawned bullet " << i;
  }
}

TEST(BulletList, SpawnsFromTheLastObjectWaitForTheNextPass) {
  BulletManage list;
  list.AddBullet(parked_bullet());
  list.AddBullet(column_maker_about_to_fire(list));

  list.Tick();
  std::vector<BulletMaker*> objects = objects_of(list);
  // With the maker at the tail there is nothing behind it when its turn comes, so the pass ends
  // there. The bullets at 2 to 4 keep their starting life and position for this frame.
  ASSERT_EQ(objects.size(), 5u);
  for (std::size_t i = 2; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->life, 3600) << "spawned bullet " << i;
    EXPECT_EQ(objects[i]->y, 200.0f) << "spawned bullet " << i;
  }

  list.Tick();
  // The list is read afresh because a pass may delete objects, which would leave the earlier
  // pointers dangling.
  objects = objects_of(list);
  for (std::size_t i = 2; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->life, 3599) << "spawned bullet " << i;
  }
}

// The player's ship at its start position: hit radius 1, graze radius 4.
MyShipManage ship_at_start() {
  MyShipManage ship;
  ship.Init();
  return ship;
}

BulletMaker* bullet_near(const MyShipManage& ship, float dx, float dy, float hit, float graze) {
  BulletMaker* b = parked_bullet(ship.x + dx, ship.y + dy);
  b->SetHitSize(hit);
  b->SetGrazeSize(graze);
  return b;
}

TEST(BulletList, HitsAndGrazesAreCountedAndAGrazeHappensOnce) {
  MyShipManage ship = ship_at_start();
  BulletManage list;
  // Two hits: one right on the ship, one exactly touching (4 + 1 = 5).
  BulletMaker* hit_a = bullet_near(ship, 0.0f, 0.0f, 0.0f, 12.0f);
  BulletMaker* hit_b = bullet_near(ship, 5.0f, 0.0f, 4.0f, 11.0f);
  // Three grazes: outside the hit circles, inside the graze circles.
  BulletMaker* graze_a = bullet_near(ship, 0.0f, -10.0f, 4.0f, 11.0f);
  // The reach is the sum of both radii. Here the distance 12 is beyond 0 + 1 for a hit but within
  // 12 + 4 for a graze; the next bullet is about 12.7 away, between 7 + 1 and 14 + 4.
  BulletMaker* graze_b = bullet_near(ship, 12.0f, 0.0f, 0.0f, 12.0f);
  BulletMaker* graze_c = bullet_near(ship, -9.0f, 9.0f, 7.0f, 14.0f);
  // Neither: far away, and a particle (not hit-enabled) inside the circles.
  BulletMaker* far = bullet_near(ship, 0.0f, -100.0f, 4.0f, 11.0f);
  BulletMaker* particle = bullet_near(ship, 3.0f, 0.0f, 4.0f, 11.0f);
  // At distance 3 this would be a hit (4 + 1 = 5), so only the cleared flag keeps it out.
  particle->hit_enable = 0;
  // A hit comes first on purpose: a check that stopped there would miss the grazes behind it.
  for (BulletMaker* b : {hit_a, graze_a, far, hit_b, particle, graze_b, graze_c}) {
    list.AddBullet(b);
  }

  EXPECT_TRUE(list.CheckHit(&ship));
  EXPECT_EQ(list.GetGraze(), 3);
  for (BulletMaker* b : {graze_a, graze_b, graze_c}) EXPECT_EQ(b->graze_enable, 0);
  // Both hits also lie inside the graze circles, yet they keep their graze flag: a hit is not
  // counted as a graze too.
  for (BulletMaker* b : {hit_a, hit_b, far, particle}) EXPECT_EQ(b->graze_enable, 1);
  EXPECT_EQ(hit_a->hit_enable, 1);
  EXPECT_EQ(list.count, 7);

  // Bullets that hit stay listed and enabled, so the same overlap hits again, while the spent
  // grazes add nothing and no earlier total is carried over.
  EXPECT_TRUE(list.CheckHit(&ship));
  EXPECT_EQ(list.GetGraze(), 0);
}

TEST(BulletList, NoHitWhenOnlyGrazing) {
  MyShipManage ship = ship_at_start();
  BulletManage list;
  list.AddBullet(bullet_near(ship, 0.0f, -10.0f, 4.0f, 11.0f));
  // The result tells of hits alone; a graze shows only through GetGraze.
  EXPECT_FALSE(list.CheckHit(&ship));
  EXPECT_EQ(list.GetGraze(), 1);
}

TEST(BulletList, DisableAllBulletFadesOnlyHitEnabledObjects) {
  BulletManage list;
  BulletMaker spawner;
  spawner.SetManager(&list);
  std::vector<BulletMaker*> scoring;
  for (int i = 0; i < 7; ++i) {
    scoring.push_back(parked_bullet());
    list.AddBullet(scoring.back());
  }
  BulletMaker* maker = parked_bullet();
  maker->bullet_pattern = 2;
  maker->graze_enable = 0;
  scoring.push_back(maker);
  list.AddBullet(maker);
  spawner.RequestEffect(1, 100.0f, 100.0f);
  ASSERT_EQ(list.count, 28);

  // Seven bullets and the maker score 100 apiece. The maker counts although its graze flag is off,
  // because hit_enable decides; the 20 particles have it off and keep their own life and alpha.
  EXPECT_EQ(list.DisableAllBullet(), 800);
  for (BulletMaker* o : objects_of(list)) {
    const bool was_scoring = std::find(scoring.begin(), scoring.end(), o) != scoring.end();
    EXPECT_EQ(o->hit_enable, 0);
    EXPECT_EQ(o->life, was_scoring ? 15 : 20);
    EXPECT_FLOAT_EQ(o->alpha, was_scoring ? 0.3f : 0.5f);
  }
  // The first call cleared the hit flags, so the same bullets cannot score twice.
  EXPECT_EQ(list.DisableAllBullet(), 0);
}

TEST(BulletList, DisplayCallsEveryObjectWhateverItsFlags) {
  BulletManage list;
  fill_to(list, 5000);
  int n = 0;
  for (BulletMaker* o : objects_of(list)) {
    // The remainders by 3 and 5 give the four combinations of the two flags, for instance both off
    // at 0, only active off at 3 and only visible off at 5.
    o->active = (n % 3 != 0) ? 1 : 0;
    o->visible = (n % 5 != 0) ? 1 : 0;
    ++n;
  }
  EXPECT_EQ(list.Display(), 5000);
  EXPECT_TRUE(list_is_consistent(list));
}

TEST(BulletList, InitAndTheDestructorDeleteEveryObject) {
  int deleted = 0;
  {
    BulletManage list;
    for (int i = 0; i < 6; ++i) list.AddBullet(new CountedMaker(&deleted));
    // Init must leave a list that can be filled again; the three objects added next are deleted by
    // the destructor at the end of the scope, making 6 + 3 = 9.
    list.Init();
    EXPECT_EQ(deleted, 6);
    EXPECT_EQ(list.count, 0);
    EXPECT_TRUE(list_is_consistent(list));
    for (int i = 0; i < 3; ++i) list.AddBullet(new CountedMaker(&deleted));
    EXPECT_TRUE(list_is_consistent(list));
  }
  EXPECT_EQ(deleted, 9);
}

}  // namespace
