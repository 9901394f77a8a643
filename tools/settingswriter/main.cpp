// Writes the player's settings through the game's own store, for the test
// that kills it at random moments: every write must leave the old file or
// the new one whole.
//
//   velquor_settings_writer loop FILE    writes two settings in turn, forever
//   velquor_settings_writer once FILE N  writes settings N (0 or 1), once
//   velquor_settings_writer check FILE   exit 0 when FILE is whole: one of
//                                        the two settings, read without a line
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/settings_store.h"

namespace {

PlayerSettings written(int which) {
  PlayerSettings settings;
  if (which == 1) {
    settings.music_volume = 2;
    settings.effects_volume = 7;
    settings.mute = true;
    settings.hold_to_fire = true;
    settings.keep_high_score = true;
    settings.window_scale = 3;
    settings.keys[CONTROL_FIRE] = KEY_P;
    settings.keys[CONTROL_PAUSE] = KEY_Z;
  }
  return settings;
}

int once(const std::string& path, int which) {
  SettingsStore store(path);
  std::string line;
  if (store.Save(written(which), line)) return 0;
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

int loop(const std::string& path) {
  SettingsStore store(path);
  std::string line;
  for (int which = 0;; which = 1 - which) {
    if (!store.Save(written(which), line)) {
      std::fprintf(stderr, "%s\n", line.c_str());
      return 1;
    }
  }
}

int check(const std::string& path) {
  SettingsStore store(path);
  std::string line;
  const PlayerSettings read = store.Load(line);
  if (!line.empty()) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }
  if (read == written(0) || read == written(1)) return 0;
  std::fprintf(stderr, "%s holds settings that were never written\n", path.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "loop") == 0) return loop(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) return check(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "once") == 0) return once(argv[2], argv[3][0] == '1');
  std::fputs("usage: velquor_settings_writer loop FILE | once FILE 0|1 | check FILE\n", stderr);
  return 2;
}
