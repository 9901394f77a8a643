// An allocation failure while a pattern spawns: the bullet list ends its
// pass, returns normally and stays whole.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "bullets_support.h"
#include "enemies/enemyobject.h"
#include "player/myshipmanage.h"

// A replacement of the program's allocator that can be armed to fail: once
// armed with n, the first n allocations succeed and the next one throws.
// Disarmed (the normal state) it only forwards to malloc, so GoogleTest and
// the rest of the program are not disturbed. Kept out of line: inlined,
// g++ takes the malloc/free pair for a mismatch with operator new.
namespace {
std::atomic<long> allocations_before_failure{-1};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  long left = allocations_before_failure.load(std::memory_order_relaxed);
  if (left == 0) {
    allocations_before_failure.store(-1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  if (left > 0) allocations_before_failure.store(left - 1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

using bullets_support::list_is_consistent;
using bullets_support::objects_of;
using bullets_support::parked_bullet;

namespace {

// Runs `call` with the allocator armed to fail after `successes`
// allocations; disarmed again whatever happens. True if it threw bad_alloc.
template <typename Call>
bool with_failing_allocation(long successes, Call call) {
  bool failed = false;
  allocations_before_failure.store(successes, std::memory_order_relaxed);
  try {
    call();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  allocations_before_failure.store(-1, std::memory_order_relaxed);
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
