// The settings file and the kept high score's file: what each kind of file
// gives, the line it costs, and what is written over what.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/key_names.h"
#include "settings/settings_store.h"
#include "settings/settings_text.h"
#include "temp_folder.h"

namespace {

// These tests check the settings and high score stores against real files in a temporary folder.
// Each test writes or saves a file under a path built by at(), loads it through a store, and
// compares both the values and the one-line message the store hands back. An empty message means
// nothing was wrong. Where a saved value must be shown to come from disk, a second store is opened
// on the same path.
class SettingsFilesTest : public ::testing::Test {
 protected:
  std::string at(const std::string& name) const { return folder.At(name); }

  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // store reads it. Binary mode keeps every byte as given. Parent folders are not created, and a
  // failed open goes unnoticed.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(at(name), std::ios::binary) << text;
  }
  // A missing file reads as an empty string, so use exists() to tell the two apart.
  std::string read(const std::string& name) const {
    std::ifstream file(at(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const {
    struct stat status {};
    // lstat does not follow links, so even a dangling link counts as existing.
    return lstat(at(name).c_str(), &status) == 0;
  }

  TempFolder folder;
};

// Buttons are held counting from 0 while the file counts from 1, and NO_BUTTON takes an unbound
// control through the round trip as well.
PlayerSettings changed_settings() {
  PlayerSettings settings;
  settings.music_volume = 3;
  settings.effects_volume = 0;
  settings.mute = true;
  settings.hold_to_fire = true;
  settings.window_scale = 2;
  settings.fullscreen = true;
  settings.keep_high_score = true;
  settings.keys = {KeyNamed("A"), KeyNamed("D"), KeyNamed("Space"), KeyNamed("Enter")};
  settings.buttons = {4, 5, 1, NO_BUTTON};
  return settings;
}

TEST_F(SettingsFilesTest, WhatIsSavedLoadsBackTheSameWithoutALine) {
  // The velquor folder does not exist yet, so Save has to create it.
  SettingsStore store(at("velquor/settings.ini"));
  std::string line;
  ASSERT_TRUE(store.Save(changed_settings(), line)) << line;
  SettingsStore again(at("velquor/settings.ini"));
  EXPECT_EQ(again.Load(line), changed_settings());
  EXPECT_EQ(line, "");
  // The folder the game made is the player's alone.
  struct stat status {};
  ASSERT_EQ(stat(at("velquor").c_str(), &status), 0);
  // The mask drops the file type bits that st_mode also carries; 0700 leaves group and others no
  // access.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(SettingsFilesTest, NoFileIsTheDefaultsWithoutALine) {
  SettingsStore store(at("settings.ini"));
  // Starting from a non-empty text shows that Load clears the line itself.
  std::string line = "unset";
  EXPECT_EQ(store.Load(line), PlayerSettings{});
  EXPECT_EQ(line, "");
}

// One line added to a good file: the line it costs names the file and
// says what is wrong; every other setting of the file still counts, but a
// clash between controls puts back the game's own keys and buttons.
TEST_F(SettingsFilesTest, EachBadValueCostsOneLineAndOnlyItsOwnSetting) {
  // The last two cases clash with a default: button_fire = 8 meets the pause button, and key_left
  // = Right meets the key for right. Either kind of clash resets keys and buttons together, which
  // is why bindings_kept is false even for the key.
  const struct {
    const char* line;
    const char* said;
    bool bindings_kept;
  } cases[] = {
      {"music_volume = 11", "line 3: music_volume must be 0 to 10, not '11'", true},
      {"music_volume = -1", "line 3: music_volume must be 0 to 10, not '-1'", true},
      {"effects_volume = loud", "line 3: effects_volume must be 0 to 10, not 'loud'", true},
      {"mute = yes", "line 3: mute must be off or on, not 'yes'", true},
      {"fire = rapid", "line 3: fire must be press or hold, not 'rapid'", true},
      {"window_scale = 0", "line 3: window_scale must be a whole number from 1 to 16, not '0'",
       true},
      {"window_scale = 99999999999", "line 3: window_scale must be a whole number from 1 to 16",
       true},
      {"fullscreen = 1", "line 3: fullscreen must be off or on, not '1'", true},
      {"keep_high_score =", "line 3: keep_high_score must be off or on, not ''", true},
      {"key_left = Nokey", "line 3: key_left must be the name of a key, not 'Nokey'", true},
      {"key_fire = Escape", "line 3: key_fire cannot be Escape, which quits the game", true},
      {"key_pause = F1", "line 3: key_pause cannot be F1, which switches full screen", true},
      {"key_right = M", "line 3: key_right cannot be M, which mutes the sound", true},
      {"key_right = F2", "line 3: key_right cannot be F2, which opens the settings", true},
      {"button_fire = 17", "line 3: button_fire must be none or a button from 1 to 16, not '17'",
       true},
      {"button_fire = 7", "line 3: button_fire cannot be 7, which opens the settings", true},
      {"button_left = 5", "line 3: button_left is given twice", true},
      {"speed = 3", "line 3: 'speed' is not a setting of this game", true},
      {"music_volume", "line 3: not a 'name = value' line", true},
      {"button_fire = 8", "the key or button for fire is another control's too", false},
      {"key_left = Right", "the key or button for left is another control's too", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    write("settings.ini", "button_left = 3\nbutton_right = 4\n" + std::string(c.line) + "\n");
    SettingsStore store(at("settings.ini"));
    std::string line;
    const PlayerSettings loaded = store.Load(line);
    // Position 0 means the message starts with this text; whatever follows it is not compared.
    EXPECT_EQ(line.find("settings file " + at("settings.ini") + " " + c.said), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Button 3 in the file is held as 2, and button 4 as 3.
    EXPECT_EQ(loaded.buttons[CONTROL_LEFT], c.bindings_kept ? 2 : NO_BUTTON);
    EXPECT_EQ(loaded.buttons[CONTROL_RIGHT], c.bindings_kept ? 3 : NO_BUTTON);
  }
}

TEST_F(SettingsFilesTest, ControlsSwappedInOneFileAreNotBoundTwice) {
  // After the first line alone, left and right would share a key, so clashes can only be judged
  // once the whole file is read. Likewise fire may take button 8 because pause moves to button 1
  // further down.
  write("settings.ini", "key_left = Right\nkey_right = Left\nbutton_fire = 8\nbutton_pause = 1\n");
  SettingsStore store(at("settings.ini"));
  std::string line;
  const PlayerSettings loaded = store.Load(line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(loaded.keys[CONTROL_LEFT], KEY_RIGHT);
  EXPECT_EQ(loaded.keys[CONTROL_RIGHT], KEY_LEFT);
  EXPECT_EQ(loaded.buttons[CONTROL_FIRE], 7);
  EXPECT_EQ(loaded.buttons[CONTROL_PAUSE], 0);
}

TEST_F(SettingsFilesTest, EveryProblemIsCountedInTheOneLine) {
  // Three lines are bad: the first is spelled out and the other two appear only as "2 more".
  write("settings.ini", "a = 1\nb = 2\nmute = perhaps\n");
  SettingsStore store(at("settings.ini"));
  std::string line;
  EXPECT_EQ(store.Load(line), PlayerSettings{});
  EXPECT_NE(line.find("line 1: 'a' is not a setting of this game (and 2 more)"), std::string::npos)
      << line;
}

// Files that are not settings files at all: the defaults, and one line.
TEST_F(SettingsFilesTest, EachFileThatIsNoSettingsFileGivesTheDefaultsAndItsReason) {
  ASSERT_EQ(mkdir(at("folder.ini").c_str(), 0700), 0);
  // Nothing writes to this pipe, so an ordinary blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(mkfifo(at("pipe.ini").c_str(), 0600), 0);
  write("empty.ini", "");
  // The length is given because the zero byte would otherwise end the string: 10 bytes of text
  // with its newline, then 4 more. The valid mute line must not count either.
  write("binary.ini", std::string("mute = on\n\0\x01\x02\xff", 14));
  // One byte over the limit, the smallest size that must be refused.
  write("oversized.ini", std::string(KEPT_FILE_LIMIT + 1, '#'));
  // Unlike a plain missing file, which loads silently, a link to nowhere costs a line.
  ASSERT_EQ(symlink(at("nowhere").c_str(), at("dangling.ini").c_str()), 0);
  const struct {
    const char* name;
    const char* said;
  } cases[] = {
      {"folder.ini", "is a folder"},
      {"pipe.ini", "is a pipe, not a file"},
      {"empty.ini", "is empty"},
      {"binary.ini", "is not a settings file: it holds bytes that are not text"},
      {"oversized.ini", "is larger than the 65536 bytes allowed"},
      {"dangling.ini", "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore store(at(c.name));
    std::string line;
    EXPECT_EQ(store.Load(line), PlayerSettings{});
    EXPECT_EQ(line, "settings file " + at(c.name) + " " + c.said +
                        "; the defaults stand for what could not be read, and the file is left "
                        "as it is until a setting changes");
  }
}

TEST_F(SettingsFilesTest, ADamagedFileIsKeptAsBadWhenASettingChangesAndNotBefore) {
  const std::string damaged = "music_volume = 5\nvolume = 11\n";
  write("settings.ini", damaged);
  SettingsStore store(at("settings.ini"));
  std::string line;
  EXPECT_EQ(store.Load(line).music_volume, 5);
  EXPECT_FALSE(line.empty());
  EXPECT_EQ(read("settings.ini"), damaged);
  EXPECT_FALSE(exists("settings.ini.bad"));

  // The same store must do the load and the save, since the load is where the damage was found.
  ASSERT_TRUE(store.Save(changed_settings(), line)) << line;
  EXPECT_EQ(read("settings.ini.bad"), damaged);
  EXPECT_EQ(read("settings.ini"), FormatSettingsText(changed_settings()));
  // Kept once: the next change writes over the good file alone.
  write("settings.ini.bad", "older");
  // If this second save set the file aside again, the marker text "older" would be overwritten.
  ASSERT_TRUE(store.Save(PlayerSettings{}, line)) << line;
  EXPECT_EQ(read("settings.ini.bad"), "older");
}

TEST_F(SettingsFilesTest, AGoodFileIsReplacedWithoutABadOne) {
  SettingsStore store(at("settings.ini"));
  std::string line;
  ASSERT_TRUE(store.Save(PlayerSettings{}, line));
  // This load finds nothing wrong, so the next save has no reason to keep a copy.
  store.Load(line);
  ASSERT_TRUE(store.Save(changed_settings(), line));
  EXPECT_FALSE(exists("settings.ini.bad"));
}

TEST_F(SettingsFilesTest, AFolderThatCannotBeWrittenCostsOneLine) {
  // Root is not held back by the 0500 mode, so the save would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_EQ(mkdir(at("locked").c_str(), 0500), 0);
  SettingsStore store(at("locked/settings.ini"));
  std::string line;
  EXPECT_FALSE(store.Save(changed_settings(), line));
  EXPECT_NE(line.find("settings file " + at("locked/settings.ini") + " not saved: "),
            std::string::npos)
      << line;
}

TEST_F(SettingsFilesTest, NoHomeFolderIsSaidAsSuch) {
  SettingsStore store("");
  std::string line;
  EXPECT_EQ(store.Load(line), PlayerSettings{});
  EXPECT_EQ(line, "");
  // Loading stays quiet; the missing home is reported only when a save is tried.
  EXPECT_FALSE(store.Save(changed_settings(), line));
  EXPECT_NE(line.find("HOME is not set"), std::string::npos) << line;
}

TEST_F(SettingsFilesTest, TheFilesGoWhereTheXdgRulesPutThem) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // The values are copied because changing the environment may invalidate what getenv returned.
  // The old pointers serve later only to tell unset from empty.
  const std::string saved[3] = {config ? config : "", state ? state : "", home ? home : ""};
  setenv("HOME", "/home/player", 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(SettingsFilePath(), "/home/player/.config/velquor/settings.ini");
  EXPECT_EQ(HighScoreFilePath(), "/home/player/.local/state/velquor/high_score");
  setenv("XDG_CONFIG_HOME", "/c", 1);
  // A relative path is passed over, so the state file falls back to the folder under HOME.
  setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(SettingsFilePath(), "/c/velquor/settings.ini");
  EXPECT_EQ(HighScoreFilePath(), "/home/player/.local/state/velquor/high_score");
  unsetenv("HOME");
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(HighScoreFilePath(), "");
  const char* names[3] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "HOME"};
  const char* const* values[3] = {&config, &state, &home};
  for (int i = 0; i < 3; ++i) {
    // A variable that was unset is removed again, not set to empty. The checks above are EXPECTs
    // so that this restoring runs even after a failure; an ASSERT would return early and leave
    // later tests a changed environment.
    if (*values[i] != nullptr) {
      setenv(names[i], saved[i].c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

TEST_F(SettingsFilesTest, TheKeptHighScoreComesBackAndADamagedOneStartsAtZero) {
  HighScoreStore store(at("state/velquor/high_score"));
  std::string line;
  EXPECT_EQ(store.Load(line), 0);
  EXPECT_EQ(line, "");
  // This save also creates state/velquor, which the writes in the loop below rely on.
  ASSERT_TRUE(store.Save(98765, line)) << line;
  HighScoreStore again(at("state/velquor/high_score"));
  EXPECT_EQ(again.Load(line), 98765);
  EXPECT_EQ(line, "");
  // In order: an empty file, no value, a negative score, a wrong name, a number far past
  // 2147483647, and two numbers on one line.
  for (const char* text : {"", "high_score = \n", "high_score = -4\n", "score = 5\n",
                           "high_score = 99999999999\n", "high_score = 12 13\n"}) {
    SCOPED_TRACE(text);
    write("state/velquor/high_score", text);
    HighScoreStore damaged(at("state/velquor/high_score"));
    EXPECT_EQ(damaged.Load(line), 0);
    EXPECT_NE(line.find("high score file " + at("state/velquor/high_score")), std::string::npos);
    EXPECT_NE(line.find("the high score starts at 0"), std::string::npos) << line;
  }
}

}  // namespace
