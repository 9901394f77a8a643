// The title screen: the logo and picture slide in, a prompt blinks until
// the start button goes down, a fast blink acknowledges it, and the title
// reports that it has finished.
#pragma once

#include <cstdint>

#include "objects/spriteitem.h"

class TitleManage {
 public:
  static constexpr int ITEM_COUNT = 5;
  static constexpr int BACKDROP_ITEM = 0;
  static constexpr int LOGO_ITEM = 1;
  static constexpr int PICTURE_ITEM = 2;
  static constexpr int CAPTION_ITEM = 3;
  static constexpr int PROMPT_ITEM = 4;

  static constexpr int32_t TITLE_SETUP = 0;
  static constexpr int32_t TITLE_SLIDE_IN = 1;
  static constexpr int32_t TITLE_SETTLE = 2;
  static constexpr int32_t TITLE_WAITING = 3;
  static constexpr int32_t TITLE_ACKNOWLEDGE = 4;
  static constexpr int32_t TITLE_FINISHED = 5;

  TitleManage();
  virtual ~TitleManage();

  // Hands the title batch to the five items.
  void SetLunaSprite(LSPRITE sprite_handle);
  // Starts the title from its beginning.
  void Init();
  // One frame; `pressed` holds the pad bits that went down this frame.
  // False exactly once, in the frame the title has finished.
  bool Tick(unsigned long pressed);
  // True only right after the Tick that accepted the start press.
  bool Start();
  // Queues the items in index order, backdrop first; always 1.
  int Display();

  LSPRITE sprite;
  SpriteItem* items[ITEM_COUNT];
  int32_t state;
  int32_t timer;
  uint8_t start_flag;

  TitleManage(const TitleManage&) = delete;
  TitleManage& operator=(const TitleManage&) = delete;

 private:
  void slide_in(unsigned long pressed);
  void settle();
  void wait_for_start(unsigned long pressed);
  // False on the last frame of the acknowledging blink.
  bool acknowledge();
};
