/*
 * Decides which keys and buttons a control may take. The refusals return the end of a sentence, or
 * an empty text that means yes, so callers test the first character. ControlBoundTwice runs the
 * same checks over a whole set of bindings, so a single change and a whole file can be held to the
 * same rules.
 */
#include "settings/player_settings.h"

#include "settings/key_names.h"

// A field added to PlayerSettings must be compared here too, or a change to it alone would go
// unseen.
bool PlayerSettings::operator==(const PlayerSettings& other) const {
  return music_volume == other.music_volume && effects_volume == other.effects_volume &&
         mute == other.mute && hold_to_fire == other.hold_to_fire &&
         window_scale == other.window_scale && fullscreen == other.fullscreen &&
         keep_high_score == other.keep_high_score && keys == other.keys && buttons == other.buttons;
}

const char* ReservedKeyReason(unsigned long key) {
  // Comes first so that a code without a name, 0 among them, is refused.
  if (KeyName(key) == nullptr) return "is not a key the game reads";
  if (key == KEY_ESCAPE) return "quits the game";
  if (key == KEY_F1) return "switches full screen";
  if (key == KEY_MUTE) return "mutes the sound";
  if (key == KEY_MENU) return "opens the settings";
  return "";
}

const char* KeyRefusal(const PlayerSettings& settings, Control control, unsigned long key) {
  const char* reserved = ReservedKeyReason(key);
  if (*reserved != '\0') return reserved;
  for (int other = 0; other < CONTROL_COUNT; ++other) {
    // The control's own present key is no clash, so binding it again is allowed.
    if (other != control && settings.keys[other] == key) return "is bound already";
  }
  return "";
}

const char* ButtonRefusal(const PlayerSettings& settings, Control control, long button) {
  if (button == NO_BUTTON) return "";
  if (button < 0 || button >= BUTTON_COUNT) return "is not a button of the pad";
  if (button == BUTTON_MENU) return "opens the settings";
  for (int other = 0; other < CONTROL_COUNT; ++other) {
    if (other != control && settings.buttons[other] == button) return "is bound already";
  }
  return "";
}

int ControlBoundTwice(const PlayerSettings& settings) {
  for (int control = 0; control < CONTROL_COUNT; ++control) {
    const auto as_control = static_cast<Control>(control);
    // Reserved keys and unknown buttons count here as well as shared ones. With left and right
    // both on 203, left is returned.
    if (*KeyRefusal(settings, as_control, settings.keys[control]) != '\0' ||
        *ButtonRefusal(settings, as_control, settings.buttons[control]) != '\0')
      return control;
  }
  return CONTROL_COUNT;
}
