// The player's single shot: fired straight up from the ship, accelerating
// as it climbs; free, in flight, or waiting after an enemy hit.
#pragma once

#include <cstdint>

#include "bullets/bulletbase.h"
#include "player/myshipmanage.h"

class MyShotManage : public BulletBase {
 public:
  MyShotManage();
  ~MyShotManage() override;

  // Fires from `ship` if the shot is free; false (nothing changed) if busy.
  bool Shoot(MyShipManage* ship);
  // One frame of the shot: counts down a wait, or flies.
  bool Tick();
  // Hides the shot and keeps it busy for `frames` ticks.
  void SetWait(int frames);

  uint8_t busy;
  int32_t wait;
};
