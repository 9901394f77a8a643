#include "bullets/bulletmanage.h"

#include <type_traits>

#include "bullets/bulletmaker.h"

namespace {

// Every object in the list is a BulletMaker, so its links can be read back
// as makers.
BulletMaker* as_maker(BulletBase* object) {
  return static_cast<BulletMaker*>(object);
}

}  // namespace

BulletManage::BulletManage() : count(0), head(nullptr), tail(nullptr), graze_count(0) {}

BulletManage::~BulletManage() {
  delete_chain(head);
}

void BulletManage::Init() {
  BulletMaker* first = head;
  head = nullptr;
  tail = nullptr;
  count = 0;
  delete_chain(first);
}

// Deleting cannot fail, so nothing guards it.
static_assert(std::is_nothrow_destructible<BulletMaker>::value,
              "a listed object's destructor cannot throw");

void BulletManage::delete_chain(BulletMaker* first) {
  BulletMaker* o = first;
  while (o != nullptr) {
    BulletMaker* n = as_maker(o->next);
    delete o;
    o = n;
  }
}

bool BulletManage::Tick() {
  if (count == 0) return false;
  // An exception from a spawning pattern (an allocation failure) ends this
  // frame's pass; every link is already consistent at that point.
  try {
    BulletMaker* o = head;
    while (o != nullptr) {
      // Taken before the tick: objects the tick appends behind o are still
      // reached in this pass, unless o was the last object.
      BulletMaker* n = as_maker(o->next);
      if (!o->Tick()) delete_bullet(o);
      o = n;
    }
  } catch (...) {
  }
  return true;
}

int BulletManage::Display() {
  int shown = 0;
  BulletMaker* o = head;
  while (o != nullptr && shown < BULLET_MAX) {
    BulletMaker* n = as_maker(o->next);
    o->Display();
    ++shown;
    o = n;
  }
  return shown;
}

bool BulletManage::AddBullet(void* object) {
  if (count >= BULLET_MAX) return false;
  auto* added = static_cast<BulletMaker*>(object);
  if (head == nullptr) head = added;
  added->prev = tail;
  added->next = nullptr;
  if (tail != nullptr) tail->next = added;
  tail = added;
  ++count;
  return true;
}

bool BulletManage::CheckHit(ShootingObject* target) {
  graze_count = 0;
  bool hit = false;
  for (BulletMaker* o = head; o != nullptr; o = as_maker(o->next)) {
    if (o->hit_enable == 0) continue;
    if (o->CheckCollision(target)) {
      hit = true;
    } else if (o->CheckGraze(target)) {
      // A bullet grazes once in its life.
      ++graze_count;
      o->graze_enable = 0;
    }
  }
  return hit;
}

int BulletManage::GetGraze() const {
  return graze_count;
}

int BulletManage::DisableAllBullet() {
  constexpr int32_t FADE_LIFE = 15;
  constexpr float FADE_ALPHA = 0.3f;
  constexpr int FADE_BONUS = 100;
  int total = 0;
  for (BulletMaker* o = head; o != nullptr; o = as_maker(o->next)) {
    if (o->hit_enable == 0) continue;
    o->hit_enable = 0;
    o->life = FADE_LIFE;
    o->alpha = FADE_ALPHA;
    total += FADE_BONUS;
  }
  return total;
}

void BulletManage::delete_bullet(void* object) {
  auto* gone = static_cast<BulletMaker*>(object);
  if (head == gone) head = as_maker(gone->next);
  if (tail == gone) tail = as_maker(gone->prev);
  if (gone->prev != nullptr) gone->prev->next = gone->next;
  if (gone->next != nullptr) gone->next->prev = gone->prev;
  // Counted down before the delete, so the list is whole again first.
  --count;
  delete gone;
}
