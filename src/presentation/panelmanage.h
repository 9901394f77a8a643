// The score panel right of the playfield: the panel picture, the labels
// with score, high score, graze count and stage under them, and the
// game-over banner over the playfield.
#pragma once

#include <cstdint>

#include "objects/spriteitem.h"

class PanelManage {
 public:
  static constexpr int ITEM_COUNT = 100;

  PanelManage();
  virtual ~PanelManage();

  // Hands the panel batch to every item.
  void SetLunaSprite(LSPRITE sprite_handle);
  void SetScore(int value);
  void SetHighScore(int value);
  void SetGraze(int value);
  void SetStage(int value);
  void SetGameOver(bool shown);
  // Lays every used item out again from the stored values; always 1.
  int Tick();
  // Queues items 0 to 99 in index order, picture first.
  void Display();

  LSPRITE sprite;
  SpriteItem items[ITEM_COUNT];
  int32_t score;
  int32_t high_score;
  int32_t graze;
  int32_t stage;
  uint8_t game_over;

 private:
  // Left-aligned digits without leading zeros; unused items switched off.
  void dec_display(int value, int digits, int first_item, int x, int y);
  // Right-aligned digits with leading zeros, ones digit in `first_item`.
  void dec_display_fill(int value, int digits, int first_item, int x, int y);
  // Item `index` shows the glyph of `digit` with its left-top at (x, y).
  void show_digit(int index, int digit, int x, int y);
};
