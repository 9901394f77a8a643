// The bullet list: owns every bullet, pattern maker and particle that a
// bullet maker spawns, and runs them frame by frame. An intrusive doubly
// linked list through the objects' own prev/next links, at most 5000 long.
#pragma once

#include <cstdint>

class BulletMaker;
class ShootingObject;

class BulletManage {
 public:
  // The most objects the list holds at once.
  static constexpr int32_t BULLET_MAX = 5000;

  BulletManage();
  virtual ~BulletManage();
  // Owns every listed object: a copy would delete them twice.
  BulletManage(const BulletManage&) = delete;
  BulletManage& operator=(const BulletManage&) = delete;

  // Deletes every object: each stage starts without bullets.
  void Init();
  // One frame for every object, removing those whose tick ends them.
  // False if the list was empty.
  bool Tick();
  // Queues every object's quad, oldest first; returns how many were called.
  int Display();
  // Appends a BulletMaker made with new and takes ownership; false (the
  // caller keeps the object) when the list is full.
  bool AddBullet(void* object);
  // True if any hit-enabled object touches `target`; counts grazes too.
  bool CheckHit(ShootingObject* target);
  // Grazes found by the last CheckHit.
  int GetGraze() const;
  // Fades out every hit-enabled object; 100 for each one faded.
  int DisableAllBullet();

  int32_t count;
  BulletMaker* head;
  BulletMaker* tail;
  int32_t graze_count;

 private:
  // Unlinks a listed object and deletes it.
  void delete_bullet(void* object);
  // Deletes the whole chain from `first` on, already detached from the list.
  static void delete_chain(BulletMaker* first);
};
