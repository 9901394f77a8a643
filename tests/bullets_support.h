// Helpers shared by the bullet tests: walking the bullet list and making
// plain objects to put into it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"

namespace bullets_support {

// Checks every link invariant of the list: head/tail/count agree, each
// object's successor points back at it, and the walk ends at the tail.
inline ::testing::AssertionResult list_is_consistent(const BulletManage& list) {
  if ((list.head == nullptr) != (list.tail == nullptr) ||
      (list.head == nullptr) != (list.count == 0)) {
    return ::testing::AssertionFailure()
           << "head, tail and count disagree (count " << list.count << ")";
  }
  if (list.head != nullptr && list.head->prev != nullptr) {
    return ::testing::AssertionFailure() << "head has a predecessor";
  }
  int walked = 0;
  const BulletBase* last = nullptr;
  for (const BulletBase* o = list.head; o != nullptr; o = o->next) {
    if (++walked > list.count) return ::testing::AssertionFailure() << "walk longer than count";
    if (o->prev != last) return ::testing::AssertionFailure() << "broken prev at " << walked;
    last = o;
  }
  if (walked != list.count) {
    return ::testing::AssertionFailure() << "walked " << walked << ", count " << list.count;
  }
  if (last != list.tail) return ::testing::AssertionFailure() << "walk does not end at the tail";
  return ::testing::AssertionSuccess();
}

// The listed objects from head to tail.
inline std::vector<BulletMaker*> objects_of(const BulletManage& list) {
  std::vector<BulletMaker*> objects;
  for (BulletBase* o = list.head; o != nullptr; o = o->next) {
    objects.push_back(static_cast<BulletMaker*>(o));
  }
  return objects;
}

// A plain bullet standing still in the middle of the playfield with plenty
// of life, hit- and graze-enabled with zero radii.
inline BulletMaker* parked_bullet(float x = 200.0f, float y = 200.0f) {
  auto* b = new BulletMaker;
  b->x = x;
  b->y = y;
  b->width = 8;
  b->height = 8;
  b->speed = 0.0f;
  b->life = 1000;
  b->active = 1;
  b->visible = 1;
  b->hit_enable = 1;
  b->graze_enable = 1;
  return b;
}

// Fills the list with parked bullets up to `count` objects.
inline void fill_to(BulletManage& list, int count) {
  while (list.count < count) {
    BulletMaker* b = parked_bullet();
    if (!list.AddBullet(b)) {
      delete b;
      return;
    }
  }
}

}  // namespace bullets_support
