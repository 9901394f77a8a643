// The game's service layer over the library: assets, the eight sprite
// batches and their layer order, pad bits, sound effects and music.
#pragma once

#include <cstdint>

#include "platform/luna.h"
#include "shell/pad.h"
#include "shell/pad_source.h"
#include "shell/sound_ids.h"

// Frames per second that every timer of the game counts, and the rate the
// frame step asks the library to pace the frames at.
constexpr long FRAMES_PER_SECOND = 60;
// What each frame's picture starts from, under every batch: opaque dark blue.
constexpr unsigned long FRAME_CLEAR_COLOR = 0xFF000080;

constexpr int TEXTURE_COUNT = 7;
constexpr int SPRITE_COUNT = 8;

// Sprite batch slots.
enum SpriteSlot {
  SLOT_MYSHIP = 0,
  SLOT_MYSHOT = 1,
  SLOT_ENEMY = 2,
  SLOT_BONUS_SHIP = 3,
  SLOT_BULLET = 4,
  SLOT_BACKGROUND = 5,
  SLOT_PANEL = 6,
  SLOT_TITLE = 7,
};

extern const char* const sound_name[SOUND_EFFECT_COUNT];
extern const char* const music_name[MUSIC_COUNT];
extern const char* const texture_name[TEXTURE_COUNT];

class BasicSystem {
 public:
  BasicSystem();
  virtual ~BasicSystem();
  // Owns every library handle: a copy would release them twice.
  BasicSystem(const BasicSystem&) = delete;
  BasicSystem& operator=(const BasicSystem&) = delete;

  // Loads every sound and texture and creates the sprite batches.
  void Init();
  // Frees every handle that is not -1; safe to call more than once.
  void Release();
  // First step of a frame: read the pad, draw last frame's batches, empty them.
  void Tick();
  // Last step of a frame: hand this frame's quads to the batches.
  void DisplayUpdate();

  uint32_t GetKeyInput() const;
  uint32_t GetKeyInputTriger() const;

  LSPRITE GetMyShipSprite() const;
  LSPRITE GetMyShotSprite() const;
  LSPRITE GetEnemySprite() const;
  LSPRITE GetBonusShipSprite() const;
  LSPRITE GetBulletSprite() const;
  LSPRITE GetBackGroundSprite() const;
  LSPRITE GetPanelSprite() const;
  LSPRITE GetTitleSprite() const;

  void PlaySoundEffect(int id);
  void PlayMusic(int id);
  void StopMusic();

  // From now on read_pad takes each frame's pad bits through `source`
  // (which may record them or replace them); nullptr reads the devices.
  void SetPadSource(PadSource* source);

  uint32_t key_input;
  uint32_t key_input_triger;
  uint8_t music_playing;
  int32_t music_id;
  LSPRITE sprite_list[SPRITE_COUNT];
  LTEXTURE texture_list[TEXTURE_COUNT];
  LSOUND sound_list[SOUND_EFFECT_COUNT];
  LSOUND music_list[MUSIC_COUNT];
  // Sound effects and music the game started since the frame step last
  // took the director's digest; counted whether or not a sound is loaded
  // or heard.
  int32_t sounds_started;

 private:
  // Computes key_input and key_input_triger from keyboard and joystick 0.
  void read_pad();

  PadSource* pad_source;
};
