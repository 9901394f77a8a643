// The one class behind everything the enemies shoot and everything that
// explodes: the convoy's spawner, the plain bullets and particles in the
// bullet list, and the pattern makers that spill bullets while they live.
#pragma once

#include <cstdint>

#include "bullets/bulletbase.h"

class BulletManage;
class EnemyObject;
class MyShipManage;

class BulletMaker : public BulletBase {
 public:
  BulletMaker();
  ~BulletMaker() override;

  // Moves the object, then runs its bullet pattern (also on its last frame).
  bool Tick();

  void SetEnemyObject(EnemyObject* attacker);
  void SetMyShip(MyShipManage* player_ship);
  // The bullet list that receives everything this maker spawns.
  void SetManager(void* bullet_list);
  void SetLevel(int stage);

  // Spawns a burst of explosion particles at (x, y): kind 1 for an enemy,
  // 2 for the bonus ship, anything else a small default burst.
  void RequestEffect(int kind, float effect_x, float effect_y);
  // Starts the bullet pattern for the convoy's request index at the
  // attacking enemy's position.
  void RequestBullet(int index);

  // Points `bullet` at the ship's current position.
  void aim_ship(BulletBase* bullet, MyShipManage* target_ship);
  // The three bullet set-ups, at this maker's position and in its batch.
  void set_obj_001(BulletBase* bullet);
  void set_obj_002(BulletBase* bullet);
  void set_obj_003(BulletBase* bullet);

  // Pattern requests, run on the convoy's maker.
  void request_bullet_001();
  void request_bullet_002();
  void request_bullet_003();
  void request_bullet_004();
  // Pattern steps, run every frame on a pattern maker.
  void make_bullet_001();
  void make_bullet_002();
  void make_bullet_003();
  void make_bullet_004();

  int32_t level;
  MyShipManage* ship;
  BulletManage* manager;
  EnemyObject* enemy;
};
