// The enemy formation: forty enemies in four rows of ten that march
// sideways one enemy per frame, step down at each edge, freeze while a hit
// enemy explodes, and now and then send the front enemy of a column to
// open fire through the bullet maker.
#pragma once

#include <cstdint>

#include "enemies/enemyobject.h"
#include "platform/luna.h"

class BulletMaker;
class MyShotManage;

class ConvoyManage {
 public:
  static constexpr int ENEMY_COUNT = 40;
  static constexpr int COLUMN_COUNT = 10;
  static constexpr int ROW_COUNT = 4;

  // Where the march is heading; changed only at the end of a sweep.
  static constexpr int32_t MARCH_RIGHT = 0;
  static constexpr int32_t MARCH_DOWN_AT_RIGHT = 1;
  static constexpr int32_t MARCH_LEFT = 2;
  static constexpr int32_t MARCH_DOWN_AT_LEFT = 3;

  ConvoyManage();
  virtual ~ConvoyManage();
  // Owns its bullet maker: a copy would delete it twice.
  ConvoyManage(const ConvoyManage&) = delete;
  ConvoyManage& operator=(const ConvoyManage&) = delete;

  // Takes ownership of the maker that fires for the attacking enemies.
  void SetBulletMaker(BulletMaker* maker);
  void SetLunaSprite(LSPRITE sprite_handle);
  // Lays the formation out for a stage and starts its march afresh.
  void Init(int stage);
  // One frame: explosions, a freeze or one march step, drawing, attacks.
  // True exactly when this frame completed a sweep.
  bool Tick();
  // Tests the shot against the formation; the score of the enemy hit, or 0.
  int CheckHit(MyShotManage* shot);
  // Enemies still in play (exploding ones included).
  int GetRestEnemy() const;
  // True when an enemy still in play (an exploding one included) has come
  // down to the height `line_y` or below it.
  bool HasReached(float line_y) const;

  // Enemy i stands in row i / 10 (row 0 nearest the player) and column i % 10.
  EnemyObject enemies[ENEMY_COUNT];
  BulletMaker* bullet_maker;
  LSPRITE sprite;
  int32_t level;
  int32_t march_state;
  int32_t march_index;
  int32_t walk_pattern;
  int32_t hit_wait;
  int32_t step_count;

 private:
  void set_enemy();
  // Chooses an attacker and requests a bullet pattern from it.
  void attack_enemy();
  // Moves the next active enemy of the sweep; false if the sweep is over.
  bool march_one_enemy();
  // Flips the walk frame, restarts the sweep and turns at the edges.
  void end_sweep();
  // Takes the exploded enemies out of the formation.
  void remove_hit_enemies();
  void draw();
  // Marching frames between two attacks at this stage.
  int32_t attack_interval() const;
};
