// Sound, input and table-based maths.
#pragma once

#include "platform/luna_types.h"

class LunaSound {
 public:
  // Loads a whole WAV from the sound folder; -1 when it cannot be read.
  static LSOUND CreateFromFile(char const* name);
  // Opens a WAV for streaming from its file while it plays; -1 on failure.
  static LSOUND CreateFromFileForStream(char const* name);
  // Plays once from the beginning; a sound still playing restarts.
  static void Play(LSOUND sound);
  static void Stop(LSOUND sound);
  static void Release(LSOUND sound);
};

// DirectInput key codes of the keys the game reads.
constexpr unsigned long DIK_RETURN = 28;
constexpr unsigned long DIK_Z = 44;
constexpr unsigned long DIK_X = 45;
constexpr unsigned long DIK_C = 46;
constexpr unsigned long DIK_V = 47;
constexpr unsigned long DIK_SPACE = 57;
constexpr unsigned long DIK_NUMPADENTER = 156;
constexpr unsigned long DIK_UP = 200;
constexpr unsigned long DIK_LEFT = 203;
constexpr unsigned long DIK_RIGHT = 205;
constexpr unsigned long DIK_DOWN = 208;

class LunaInput {
 public:
  // Takes a fresh snapshot of keyboard and joysticks.
  static void Refresh();
  // True while the key (DirectInput key code) is held in the snapshot.
  static bool GetKeyData(unsigned long key);
  // True when joystick `number` is present; then fills `data`.
  static bool GetJoystickData(long number, JOYSTICKDATA* data);
};

class LunaMath {
 public:
  // Angles are in 1/65536 turns; the argument is taken modulo 65536.
  static float Sin(long angle);
  static float Cos(long angle);
  // Heading of (dx, dy), 0..65536; (0, 0) gives 16384.
  static long Atan(float dx, float dy);
  // Random integer in lo..hi, both included.
  static long Rand(long lo, long hi);
  // Random float in 0..1, both included.
  static float RandF();
  // The seed the generator was last started from (the clock's, at start).
  static unsigned long long GetSeed();
  // Restarts the generator from `seed`: the same seed gives the same draws.
  static void SetSeed(unsigned long long seed);
};
