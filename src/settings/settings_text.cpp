/*
 * Reads and writes the settings file through one table, in which each setting has a function to
 * write its value and one to read it. Reading goes line by line: the line is cleaned and split,
 * its name looked up, and its value checked and stored by that setting's own read. Problems are
 * gathered instead of stopping the work, so a bad value leaves the other lines in use. Writing
 * walks the same table, so a setting added there is both read and written.
 */
#include "settings/settings_text.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "settings/key_names.h"

namespace {

// How a setting is written, and read back from a value: the reading says
// what is wrong with the value, or nothing.
struct Setting {
  // Both texts are bare pointers, so they must outlive the table, as literals do. comment is
  // nullptr for a setting that needs none of its own.
  const char* name;
  const char* comment;
  std::function<std::string(const PlayerSettings&)> write;
  std::function<std::string(const std::string& value, PlayerSettings&)> read;
};

bool read_whole(const std::string& text, long low, long high, long& value) {
  // At most nine digits keeps strtol in range even of a 32-bit long. Signs, blanks and fractions
  // fail here, while leading zeros pass: 007 reads as 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const long read = std::strtol(text.c_str(), nullptr, 10);
  // value is left alone on failure, which is why window_scale can pass the setting itself.
  if (read < low || read > high) return false;
  value = read;
  return true;
}

// read_line puts the setting's name in front: a music volume of 11 gives "music_volume must be 0
// to 10, not '11'".
std::string must_be(const std::string& what, const std::string& value) {
  return "must be " + what + ", not '" + value + "'";
}

// The pointer to member lets one function serve both volumes; the lambdas copy it, since they
// outlive this call.
Setting volume(const char* name, const char* comment, int PlayerSettings::*field) {
  return {name, comment, [field](const PlayerSettings& s) { return std::to_string(s.*field); },
          [field](const std::string& value, PlayerSettings& s) {
            long volume = 0;
            if (!read_whole(value, 0, VOLUME_STEPS, volume))
              return must_be("0 to " + std::to_string(VOLUME_STEPS), value);
            s.*field = static_cast<int>(volume);
            return std::string();
          }};
}

// A choice of two words, the first of them false.
Setting choice(const char* name, const char* comment, bool PlayerSettings::*field,
               const char* off_word, const char* on_word) {
  return {name, comment,
          [=](const PlayerSettings& s) { return std::string(s.*field ? on_word : off_word); },
          [=](const std::string& value, PlayerSettings& s) {
            // Compared letter for letter, so "On" is refused where "on" is wanted, unlike the
            // names of keys.
            if (value != off_word && value != on_word)
              return must_be(std::string(off_word) + " or " + on_word, value);
            s.*field = value == on_word;
            return std::string();
          }};
}

Setting window_scale() {
  return {"window_scale", "the window is this many times 640x480 (1 to 16)",
          [](const PlayerSettings& s) { return std::to_string(s.window_scale); },
          [](const std::string& value, PlayerSettings& s) {
            if (read_whole(value, 1, LARGEST_WINDOW_SCALE, s.window_scale)) return std::string();
            return must_be("a whole number from 1 to " + std::to_string(LARGEST_WINDOW_SCALE),
                           value);
          }};
}

// Whether two controls share a key is seen once the whole file is read.
Setting key(const char* name, Control control, const char* comment) {
  // The bound key must be one KeyName knows: otherwise it gives nullptr, and no std::string can be
  // made from that.
  return {name, comment, [control](const PlayerSettings& s) { return KeyName(s.keys[control]); },
          [control](const std::string& value, PlayerSettings& s) {
            // The value is a name and not a code: "key_fire = 1" binds the key named 1, whose code
            // is 2.
            const unsigned long code = KeyNamed(value.c_str());
            if (code == 0) return must_be("the name of a key", value);
            const std::string reserved = ReservedKeyReason(code);
            if (!reserved.empty()) return "cannot be " + value + ", which " + reserved;
            s.keys[control] = code;
            return std::string();
          }};
}

// Buttons are written as the pad numbers them, from 1; "none" for none.
Setting button(const char* name, Control control, const char* comment) {
  return {name, comment,
          [control](const PlayerSettings& s) {
            const long button = s.buttons[control];
            return button == NO_BUTTON ? std::string("none") : std::to_string(button + 1);
          },
          [control](const std::string& value, PlayerSettings& s) {
            long number = 0;
            if (value == "none") {
              s.buttons[control] = NO_BUTTON;
            } else if (read_whole(value, 1, BUTTON_COUNT, number)) {
              // The file counts buttons from 1 and the settings from 0: 8 is stored as 7, and 7 is
              // refused because it stands for 6, BUTTON_MENU.
              if (number - 1 == BUTTON_MENU)
                return "cannot be " + value + ", which opens the settings";
              s.buttons[control] = number - 1;
            } else {
              return must_be("none or a button from 1 to " + std::to_string(BUTTON_COUNT), value);
            }
            return std::string();
          }};
}

const std::vector<Setting>& settings_table() {
  // Built on first use and kept to the end, so the pointers setting_named gives stay valid. The
  // order here is the order in the file. A comment of two lines carries its own # for the second,
  // since FormatSettingsText marks only the first.
  static const std::vector<Setting> table = {
      volume("music_volume", "0 (silent) to 10", &PlayerSettings::music_volume),
      volume("effects_volume", "0 (silent) to 10", &PlayerSettings::effects_volume),
      choice("mute", "on or off; the M key switches it at any time", &PlayerSettings::mute, "off",
             "on"),
      choice("fire", "press: a shot for each press; hold: a shot whenever none is in flight",
             &PlayerSettings::hold_to_fire, "press", "hold"),
      window_scale(),
      choice("fullscreen", "on or off at the start; F1 switches it at any time",
             &PlayerSettings::fullscreen, "off", "on"),
      choice("keep_high_score", "on: the high score lasts from one start to the next",
             &PlayerSettings::keep_high_score, "off", "on"),
      key("key_left", CONTROL_LEFT,
          "keys by name (A to Z, 0 to 9, Left, Right, Up, Down, Space, ...);\n"
          "# Escape, F1, F2 and M keep their own meaning"),
      key("key_right", CONTROL_RIGHT, nullptr),
      key("key_fire", CONTROL_FIRE, nullptr),
      key("key_pause", CONTROL_PAUSE, nullptr),
      button("button_left", CONTROL_LEFT,
             "pad buttons from 1 (the south face button; 8 is Start), or none;\n"
             "# the stick and the D-pad always move the ship"),
      button("button_right", CONTROL_RIGHT, nullptr),
      button("button_fire", CONTROL_FIRE, nullptr),
      button("button_pause", CONTROL_PAUSE, nullptr),
  };
  return table;
}

std::string trimmed(const std::string& text) {
  // A carriage return counts as blank, so a file with CRLF line ends reads the same.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool is_text(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // char may be signed; taken as unsigned, bytes from 0x80 up pass, so UTF-8 text in a comment
    // is allowed.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n' && c != '\r' && c != '\t') || byte == 0x7F;
  });
}

const Setting* setting_named(const std::string& name) {
  for (const Setting& setting : settings_table()) {
    if (name == setting.name) return &setting;
  }
  return nullptr;
}

// One line of the file: what is wrong with it, or empty.
std::string read_line(const std::string& raw, PlayerSettings& settings,
                      std::vector<std::string>& seen) {
  // Without a #, find gives npos and substr keeps the whole line.
  const std::string line = trimmed(raw.substr(0, raw.find('#')));
  if (line.empty()) return "";
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return "not a 'name = value' line";
  const std::string name = trimmed(line.substr(0, equals));
  const std::string value = trimmed(line.substr(equals + 1));
  const Setting* setting = setting_named(name);
  if (setting == nullptr) return "'" + name + "' is not a setting of this game";
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) return name + " is given twice";
  // Noted before the value is read, so a name with a bad value counts too: a second line for it is
  // reported and not used.
  seen.push_back(name);
  const std::string problem = setting->read(value, settings);
  return problem.empty() ? problem : name + " " + problem;
}

// Indexed by Control, so the order must follow the enum.
const char* const control_names[CONTROL_COUNT] = {"left", "right", "fire", "pause"};

// Two controls on one key or button would take each other's presses: the
// game's own keys and buttons are kept instead.
void keep_bindings_apart(PlayerSettings& read, const PlayerSettings& before,
                         std::vector<std::string>& problems) {
  const int twice = ControlBoundTwice(read);
  if (twice == CONTROL_COUNT) return;
  problems.push_back(std::string("the key or button for ") + control_names[twice] +
                     " is another control's too");
  // All bindings go back together, since putting back one could clash with another the file moved.
  // "key_fire = Left" alone clashes with the default left key and undoes every binding in the
  // file; left and right swapped do not clash, as the check comes after the last line.
  read.keys = before.keys;
  read.buttons = before.buttons;
}

}  // namespace

// settings is changed only by the last statement, so an empty text or one with control bytes
// leaves it as it was.
void ParseSettingsText(const std::string& text, PlayerSettings& settings,
                       std::vector<std::string>& problems) {
  // A file is never written empty: an empty one was cut by something else.
  if (text.empty()) {
    problems.push_back("is empty");
    return;
  }
  if (!is_text(text)) {
    problems.push_back("is not a settings file: it holds bytes that are not text");
    return;
  }
  // Lines are read into a copy because keep_bindings_apart needs the bindings from before the
  // file.
  PlayerSettings read = settings;
  std::vector<std::string> seen;
  std::size_t start = 0;
  // Blank and comment lines are counted too, so number is the line an editor shows. A text that
  // ends in a line end gives one last empty line, which read_line passes over.
  for (int number = 1; start <= text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    // The last line may lack a line end; start then becomes size + 1, which ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string problem = read_line(text.substr(start, end - start), read, seen);
    if (!problem.empty()) problems.push_back("line " + std::to_string(number) + ": " + problem);
    start = end + 1;
  }
  keep_bindings_apart(read, settings, problems);
  settings = read;
}

std::string FormatSettingsText(const PlayerSettings& settings) {
  std::string text =
      "# Velquor's settings, written by the game when they change in its menu.\n"
      "# One setting a line, name = value; see velquor(6).\n";
  for (const Setting& setting : settings_table()) {
    // The blank line comes only with a comment, so the four keys stand together under the first
    // one's.
    if (setting.comment != nullptr) text += std::string("\n# ") + setting.comment + "\n";
    text += std::string(setting.name) + " = " + setting.write(settings) + "\n";
  }
  return text;
}
