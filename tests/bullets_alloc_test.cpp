// An allocation failure while a pattern spawns: the bullet list ends its
// pass, returns normally and stays whole.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "bullets_support.h"
#include "enemies/enemyobject.h"
#include "failing_allocator.h"
#include "player/myshipmanage.h"

using bullets_support::list_is_consistent;
using bullets_support::objects_of;
using bullets_support::parked_bullet;

namespace {

// Runs `call` with the allocator armed to fail after `successes`
// allocations; disarmed again whatever happens. True if it threw bad_alloc.
template <typename Call>
bool with_failing_allocation(long successes, Call call) {
  bool failed = false;
  failing_allocator::arm(successes);
  try {
    call();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  failing_allocator::disarm();
  return failed;
}

// A ring maker at level 5 whose next tick fires a ring of 36 bullets.
BulletMaker* ring_maker_about_to_fire(BulletManage& list) {
  BulletMaker* m = parked_bullet();
  m->bullet_pattern = 4;
  m->level = 5;
  m->life = 2;  // 1 after the countdown: a firing frame
  m->SetManager(&list);
  return m;
}

TEST(BulletAllocation, FailureDuringASpawnEndsThePassAndKeepsTheListWhole) {
  for (long successes : {0L, 1L, 7L, 35L}) {
    SCOPED_TRACE(testing::Message() << "failing after " << successes << " allocations");
    BulletManage list;
    BulletMaker* before = parked_bullet();
    before->speed = 1.0f;
    BulletMaker* dying = parked_bullet();
    dying->life = 0;
    BulletMaker* maker = ring_maker_about_to_fire(list);
    BulletMaker* after = parked_bullet();
    for (BulletMaker* o : {before, dying, maker, after}) list.AddBullet(o);

    bool returned = false;
    EXPECT_FALSE(with_failing_allocation(successes, [&] { returned = list.Tick(); }));
    EXPECT_TRUE(returned);
    EXPECT_TRUE(list_is_consistent(list));
    // The dying object went before the failure; the ring bullets made
    // before it stay; the object behind the maker was not reached.
    EXPECT_EQ(list.count, 3 + static_cast<int>(successes));
    const std::vector<BulletMaker*> objects = objects_of(list);
    EXPECT_EQ(objects[0], before);
    EXPECT_EQ(objects[1], maker);
    EXPECT_EQ(objects[2], after);
    EXPECT_EQ(before->life, 999);
    EXPECT_EQ(after->life, 1000);

    // The next frame runs normally.
    EXPECT_TRUE(list.Tick());
    EXPECT_EQ(after->life, 999);
    EXPECT_TRUE(list_is_consistent(list));
  }
}

TEST(BulletAllocation, FailureInAnEffectLeavesTheParticlesAlreadyAdded) {
  BulletManage list;
  BulletMaker spawner;
  spawner.SetManager(&list);
  EXPECT_TRUE(with_failing_allocation(5, [&] { spawner.RequestEffect(2, 100.0f, 100.0f); }));
  EXPECT_EQ(list.count, 5);
  EXPECT_TRUE(list_is_consistent(list));
}

TEST(BulletAllocation, FailureInARequestLeavesTheFirstMaker) {
  BulletManage list;
  MyShipManage ship;
  ship.Init();
  EnemyObject enemy;
  BulletMaker spawner;
  spawner.SetManager(&list);
  spawner.SetMyShip(&ship);
  spawner.SetEnemyObject(&enemy);
  spawner.SetLevel(2);
  EXPECT_TRUE(with_failing_allocation(1, [&] { spawner.RequestBullet(1); }));
  EXPECT_EQ(list.count, 1);
  EXPECT_TRUE(list_is_consistent(list));
}

}  // namespace
