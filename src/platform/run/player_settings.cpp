// The player's settings: read in Luna::Init, applied to the services as
// they start and as the player changes them, written when they change.
#include <string>

#include "platform/audio/audio.h"
#include "platform/base/settings.h"
#include "platform/input/input_state.h"
#include "platform/luna.h"
#include "platform/run/page_storage.h"
#include "platform/run/player_settings_state.h"
#include "settings/kept_file.h"

namespace {

using luna_internal::player_settings_state;

double volume_share(int steps) {
  return static_cast<double>(steps) / VOLUME_STEPS;
}

void save(const PlayerSettings& settings) {
  std::string line;
  if (player_settings_state.store.Save(settings, line)) {
    luna_internal::keep_file(luna_internal::PageKeptFile::SETTINGS,
                             player_settings_state.store.Path());
  } else {
    luna_internal::warn("%s", line.c_str());
  }
}

}  // namespace

namespace luna_internal {

PlayerSettingsState player_settings_state;

void apply_player_settings(const PlayerSettings& settings) {
  player_settings_state.current = settings;
  sound_set_volumes(volume_share(settings.music_volume), volume_share(settings.effects_volume),
                    settings.mute);
  input_state.bindings.keys = settings.keys;
  input_state.bindings.buttons = settings.buttons;
}

void change_player_settings(const PlayerSettings& changed) {
  if (changed == player_settings_state.current) return;
  apply_player_settings(changed);
  save(changed);
}

}  // namespace luna_internal

const PlayerSettings& Luna::LoadPlayerSettings(bool reset) {
  player_settings_state.store = SettingsStore(SettingsFilePath());
  luna_internal::restore_kept_file(luna_internal::PageKeptFile::SETTINGS,
                                   player_settings_state.store.Path());
  std::string line;
  const PlayerSettings loaded = player_settings_state.store.Load(line);
  // A reset writes at once (keeping a damaged file as .bad, as --help
  // says), so what the file held no longer matters.
  if (!line.empty() && !reset) luna_internal::warn("%s", line.c_str());
  if (reset) {
    luna_internal::apply_player_settings(PlayerSettings{});
    save(PlayerSettings{});
  } else {
    luna_internal::apply_player_settings(loaded);
  }
  return player_settings_state.current;
}

const PlayerSettings& Luna::GetPlayerSettings() {
  return player_settings_state.current;
}

void Luna::RestoreHighScoreFile(char const* path) {
  luna_internal::restore_kept_file(luna_internal::PageKeptFile::HIGH_SCORE, path);
}

void Luna::KeepHighScoreFile(char const* path) {
  luna_internal::keep_file(luna_internal::PageKeptFile::HIGH_SCORE, path);
}
