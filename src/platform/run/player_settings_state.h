// The player's settings in force in the layer, and their file: the mixer
// takes the volumes and the mute, the input the keys and buttons.
#pragma once

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "settings/player_settings.h"
#include "settings/settings_store.h"

namespace luna_internal {

struct PlayerSettingsState : NotCopyable {
  // Where they are kept; set by Luna::LoadPlayerSettings.
  SettingsStore store{""};
  PlayerSettings current;
};

extern PlayerSettingsState player_settings_state;

// Puts `settings` in force: volumes and mute to the mixer, keys and
// buttons to the input. The window's scale and mode are applied where
// they change (at the start, or by the menu).
void apply_player_settings(const PlayerSettings& settings);
// The player changed the settings: in force at once and written to their
// file; a file that cannot be written costs one warning, and the game goes
// on with the new settings.
void change_player_settings(const PlayerSettings& changed);

}  // namespace luna_internal
