// settings/: what the player sets and keeps between runs (volume, keys and
// buttons, fire, the picture, the kept high score), the text of the
// settings file and the files themselves. Plain C++ over files/: the layer
// applies the settings, the program's start reads those that change play.
#pragma once

#include <array>

// The four controls a player may move to other keys and buttons.
enum Control { CONTROL_LEFT, CONTROL_RIGHT, CONTROL_FIRE, CONTROL_PAUSE, CONTROL_COUNT };

// Volumes are steps from 0 (silent) to this (the files' own level).
constexpr int VOLUME_STEPS = 10;
// A control with no pad button of its own.
constexpr long NO_BUTTON = -1;
// The pad's Back (Select) opens the settings menu; it is button 7.
constexpr long BUTTON_MENU = 6;
// Buttons of joystick 0, numbered as the joystick record numbers them
// (0 is the pad's button 1).
constexpr long BUTTON_COUNT = 16;
// The largest whole factor of the window a settings file may ask for; the
// layer lowers any factor to what the desktop holds.
constexpr long LARGEST_WINDOW_SCALE = 16;

// Key codes (DirectInput numbering, by position on a US keyboard) that
// keep their own meaning and cannot be bound to a control.
constexpr unsigned long KEY_ESCAPE = 1;
constexpr unsigned long KEY_F1 = 59;
constexpr unsigned long KEY_MUTE = 50;  // M mutes and unmutes at any time
constexpr unsigned long KEY_MENU = 60;  // F2 opens the settings menu
constexpr unsigned long KEY_LEFT = 203;
constexpr unsigned long KEY_RIGHT = 205;
constexpr unsigned long KEY_Z = 44;
constexpr unsigned long KEY_P = 25;

struct PlayerSettings {
  int music_volume = VOLUME_STEPS;
  int effects_volume = VOLUME_STEPS;
  bool mute = false;
  // The game's rule is a shot for each press; holding fire is an assist.
  bool hold_to_fire = false;
  // The window's whole factor of 640x480, and whether the game starts in
  // full screen.
  long window_scale = 1;
  bool fullscreen = false;
  // The game's rule is a high score that starts at 0 on every start.
  bool keep_high_score = false;
  // Indexed by Control. The defaults are the game's own keys.
  std::array<unsigned long, CONTROL_COUNT> keys{{KEY_LEFT, KEY_RIGHT, KEY_Z, KEY_P}};
  // The fire button is the pad's button 1, the pause its Start (button 8);
  // left and right are the stick and the D-pad, which always work.
  std::array<long, CONTROL_COUNT> buttons{{NO_BUTTON, NO_BUTTON, 0, 7}};

  bool operator==(const PlayerSettings& other) const;
  bool operator!=(const PlayerSettings& other) const { return !(*this == other); }
};

// Why `key` can be no control's key (a key the game does not read, or one
// of its own meaning), or empty when it can be one.
const char* ReservedKeyReason(unsigned long key);
// Why `key` cannot be bound to `control` in `settings` (reserved, or
// another control's), or empty when it can.
const char* KeyRefusal(const PlayerSettings& settings, Control control, unsigned long key);
// Why `button` cannot be bound to `control` (no such button, or another
// control's), or empty when it can.
const char* ButtonRefusal(const PlayerSettings& settings, Control control, long button);
// The first control whose key or button another control also has, or
// CONTROL_COUNT when every binding is its own.
int ControlBoundTwice(const PlayerSettings& settings);
