// The settings file's text: one "name = value" a line, '#' starts a
// comment, names and values as the manual page lists them.
#pragma once

#include <string>
#include <vector>

#include "settings/player_settings.h"

// Sets in `settings` each setting that `text` gives well; the others keep
// the value they had. Each line that cannot be used adds one problem
// ("line 3: music_volume must be 0 to 10, not '11'"); bytes that are not
// text (control bytes), or none at all, add one problem and set nothing.
void ParseSettingsText(const std::string& text, PlayerSettings& settings,
                       std::vector<std::string>& problems);

// The whole file for `settings`, every setting written out with a comment.
std::string FormatSettingsText(const PlayerSettings& settings);
