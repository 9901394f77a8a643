// The bonus ship: now and then crosses the top of the playfield from one
// side to the other, worth a score chosen for each run.
#pragma once

#include <cstdint>

#include "bullets/bulletbase.h"

class BonusShipManage : public BulletBase {
 public:
  BonusShipManage();
  ~BonusShipManage() override;

  // Chooses the picture row and takes the ship out of play.
  void SetCharactor(int character_row);
  void SetScore(int points);
  int GetScore() const;
  // Begins a run from a randomly chosen side; false if one is under way.
  bool Start();
  bool GetState() const;
  // One frame of a run; false on the frame the run ends.
  bool Tick();
  // Tests the shot against the ship; on a hit both leave play.
  bool CheckHit(ShootingObject* other);

  uint8_t state;
  int32_t anim_count;
  int32_t character;
  int32_t score;
};
