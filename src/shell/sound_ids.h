// Sound effect ids (BasicSystem::PlaySoundEffect) and the music id
// (BasicSystem::PlayMusic), for the objects that ask for a sound.
#pragma once

enum SoundEffectId {
  SE_WALK_1 = 0,
  SE_WALK_2,
  SE_WALK_3,
  SE_WALK_4,
  SE_WALK_5,
  SE_WALK_6,
  SE_WALK_7,
  SE_MYSHOT,
  SE_ENEMYHIT,
  SE_GRAZE,
  SE_MYSHIPHIT,
  SE_BONUS_HIT,
  SE_START,
};
enum MusicId {
  BGM_BONUS_SHIP = 0,
};

constexpr int SOUND_EFFECT_COUNT = 13;
constexpr int MUSIC_COUNT = 1;
