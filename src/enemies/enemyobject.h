// One member of the convoy: a two-frame walk, a picture row, a score
// value and a short explosion after it is hit.
#pragma once

#include <cstdint>

#include "objects/shootingobject.h"

class EnemyObject : public ShootingObject {
 public:
  EnemyObject();
  ~EnemyObject() override;

  // Returns the enemy to unhit.
  void Init();
  void SetWalkPattern(int pattern);
  void SetCharactor(int character_row);
  // Starts the explosion and takes the enemy out of hit tests.
  void Hit();
  // One frame of the explosion; false once it has run out.
  bool Tick();
  void SetScore(int points);
  int GetScore() const;

  uint8_t hit_state;
  int32_t hit_count;
  int32_t walk_pattern;
  int32_t character;
  int32_t score;
};
