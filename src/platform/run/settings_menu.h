// The settings menu: opened from the pause and from the title by F2 or the
// pad's Back, drawn by the layer over the held picture (no game frame runs
// while it is open), moved through by the arrows or the D-pad, changed by
// left and right, confirmed by fire, left by Escape, F2, Back or the pause
// control. Every change is in force and saved at once; M mutes at any time.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/base/layer_only.h"
#include "settings/player_settings.h"

namespace luna_internal {

enum MenuRow {
  ROW_MUSIC,
  ROW_EFFECTS,
  ROW_MUTE,
  ROW_FIRE,
  ROW_SCALE,
  ROW_FULLSCREEN,
  ROW_KEEP_HIGH_SCORE,
  ROW_KEY_LEFT,
  ROW_KEY_RIGHT,
  ROW_KEY_FIRE,
  ROW_KEY_PAUSE,
  ROW_BUTTON_LEFT,
  ROW_BUTTON_RIGHT,
  ROW_BUTTON_FIRE,
  ROW_BUTTON_PAUSE,
  ROW_RESET,
  ROW_DONE,
  ROW_COUNT
};

struct SettingsMenuState {
  bool open = false;
  // Set by the game: the title is showing, where the menu may open too.
  bool offered = false;
  int row = ROW_MUSIC;
  // Waiting for the key or button to bind to the row's control.
  bool capturing = false;
  // Why the last key or button pressed to bind was refused.
  std::string notice;
};

extern SettingsMenuState settings_menu_state;

// The row's name and its value as the menu shows them.
std::string menu_row_name(int row);
std::string menu_row_value(const PlayerSettings& settings, int row);
// The settings after left (-1) or right (+1) on `row`; the same settings
// where the row has nothing to step.
PlayerSettings step_menu_row(const PlayerSettings& settings, int row, int direction);

// Offered every event first: F2 or Back opens the menu (while paused, or
// on the title), M switches the mute, and while the menu is open it takes
// every key and pad event. True when the event was the menu's alone.
bool settings_menu_event(const SDL_Event& event);
// Draws the open menu over the held picture.
void draw_settings_menu();

}  // namespace luna_internal
