// The player's ship: slides left and right along the bottom of the
// playfield and carries the hit and graze circles bullets are tested with.
#pragma once

#include "objects/shootingobject.h"

class MyShipManage : public ShootingObject {
 public:
  MyShipManage();
  ~MyShipManage() override;

  // Puts the ship in the middle of the bottom row, ready to play.
  void Init();
  // One frame of movement by the held pad bits; `pressed` is not used.
  bool Tick(unsigned long held, unsigned long pressed);
};
