// The playfield's background: a fixed base picture and a large overlay
// over it that turns slowly and fades in as the convoy thins out.
#pragma once

#include "objects/spriteitem.h"

class BackGroundManage {
 public:
  static constexpr int ITEM_COUNT = 2;
  static constexpr int BASE_ITEM = 0;
  static constexpr int OVERLAY_ITEM = 1;

  BackGroundManage();
  virtual ~BackGroundManage();

  // Hands the background batch to both items.
  void SetLunaSprite(LSPRITE sprite_handle);
  // Puts both items in their start state: overlay unturned and transparent.
  void Init();
  // Target opacity of the overlay.
  void SetBlend(float target);
  // Turns the overlay and steps its opacity towards the target; always 1.
  int Tick();
  // Queues the base picture, then the overlay over it; always 1.
  int Display();

  float blend;
  LSPRITE sprite;
  SpriteItem* items[ITEM_COUNT];

  BackGroundManage(const BackGroundManage&) = delete;
  BackGroundManage& operator=(const BackGroundManage&) = delete;
};
