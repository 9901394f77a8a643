/*
 * Turns key and pad events into moves through the settings menu and changes to the player's
 * settings. settings_menu_event sees an event first and switches the mute, opens the menu, or
 * passes the event to menu_key or menu_pad, which move, step, confirm, bind or close. A change is
 * made on a copy of the current settings and handed over whole, so a refused key or button leaves
 * them as they were. The open flag, row, capture and notice live in settings_menu_state, which the
 * drawing code reads.
 */
#include "platform/run/settings_menu.h"

#include <algorithm>

#include "platform/base/settings.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/luna.h"
#include "platform/run/pause_state.h"
#include "platform/run/player_settings_state.h"
#include "platform/video/video_state.h"
#include "settings/key_names.h"

namespace {

using luna_internal::player_settings_state;
using luna_internal::settings_menu_state;
using luna_internal::step_menu_row;

// The notice of the mute stays this many pictures: two seconds.
constexpr long NOTICE_PRESENTS = 120;

// Indexed by MenuRow, so the order must follow the enum. A row added there without a name here
// leaves a null pointer, from which menu_row_name cannot build a string.
const char* const row_names[luna_internal::ROW_COUNT] = {
    "MUSIC VOLUME", "EFFECTS VOLUME", "MUTE (M)",        "FIRE",
    "WINDOW SCALE", "FULL SCREEN",    "KEEP HIGH SCORE", "KEY LEFT",
    "KEY RIGHT",    "KEY FIRE",       "KEY PAUSE",       "BUTTON LEFT",
    "BUTTON RIGHT", "BUTTON FIRE",    "BUTTON PAUSE",    "RESET TO DEFAULTS",
    "DONE",
};

// A range test: the four key rows must stay next to each other in MenuRow, as must the four button
// rows below.
bool is_key_row(int row) {
  return row >= luna_internal::ROW_KEY_LEFT && row <= luna_internal::ROW_KEY_PAUSE;
}
bool is_button_row(int row) {
  return row >= luna_internal::ROW_BUTTON_LEFT && row <= luna_internal::ROW_BUTTON_PAUSE;
}
// Only for a key or button row. The offset within the group is the Control: ROW_KEY_FIRE is 9 - 7
// = 2 and ROW_BUTTON_FIRE is 13 - 11 = 2, so both groups must keep Control's order.
Control control_of(int row) {
  const int first = is_key_row(row) ? luna_internal::ROW_KEY_LEFT : luna_internal::ROW_BUTTON_LEFT;
  return static_cast<Control>(row - first);
}

std::string on_off(bool on) {
  return on ? "ON" : "OFF";
}

// Buttons are stored from 0 but shown from 1: button 0 reads "1".
std::string button_name(long button) {
  return button == NO_BUTTON ? "NONE" : std::to_string(button + 1);
}

// The next button from `button` in `direction` that the control may have:
// none, then 1 to 16, skipping those it cannot.
long next_button(const PlayerSettings& settings, Control control, long button, int direction) {
  // Adding 1 puts "none" at 0 in a ring of BUTTON_COUNT + 1 places. With 16 buttons, right from
  // button 15 gives (16 + 1 + 17) % 17 - 1 = -1, none; left from none gives (0 - 1 + 17) % 17 - 1
  // = 15. The extra BUTTON_COUNT + 1 keeps the sum from going negative at the largest step.
  for (long step = 1; step <= BUTTON_COUNT + 1; ++step) {
    const long candidate =
        (button + 1 + direction * step + BUTTON_COUNT + 1) % (BUTTON_COUNT + 1) - 1;
    if (*ButtonRefusal(settings, control, candidate) == '\0') return candidate;
  }
  // Reached only when every place on the ring was refused, the starting one included.
  return button;
}

// No game frame runs while the menu is open, so whatever alters its look must call this to have
// the held picture shown anew.
void show_again() {
  luna_internal::pause_state.exposed = true;
}

void change(const PlayerSettings& changed) {
  // Compared before the new settings are handed over, while `current` still holds the old ones.
  // ChangeScreenMode takes no target mode, so it is called only if the window is not yet in the
  // wanted one, as it may be after F1.
  const bool screen_changed = changed.fullscreen != player_settings_state.current.fullscreen;
  luna_internal::change_player_settings(changed);
  // Full screen is the start's mode, and the mode now; F1 still switches.
  if (screen_changed && luna_internal::video_state.full_screen != changed.fullscreen)
    Luna::ChangeScreenMode();
  show_again();
}

void open_menu() {
  settings_menu_state.open = true;
  settings_menu_state.row = luna_internal::ROW_MUSIC;
  settings_menu_state.capturing = false;
  settings_menu_state.notice.clear();
  show_again();
}

// The row and notice may stay, as open_menu resets them. `capturing` may not: settings_menu_event
// tests it for M even while the menu is closed.
void close_menu() {
  settings_menu_state.open = false;
  settings_menu_state.capturing = false;
  show_again();
}

void move(int direction) {
  // ROW_COUNT is added so that up from the first row wraps: (0 - 1 + 17) % 17 = 16, DONE.
  settings_menu_state.row =
      (settings_menu_state.row + direction + luna_internal::ROW_COUNT) % luna_internal::ROW_COUNT;
  settings_menu_state.notice.clear();
  show_again();
}

// Fire on a row without an action of its own acts as a step to the right, so it raises a volume
// and stops at the top.
void confirm() {
  const int row = settings_menu_state.row;
  settings_menu_state.notice.clear();
  if (row == luna_internal::ROW_DONE) {
    close_menu();
  } else if (row == luna_internal::ROW_RESET) {
    // Default settings replace everything, the key and button bindings included.
    change(PlayerSettings{});
  } else if (is_key_row(row) || is_button_row(row)) {
    settings_menu_state.capturing = true;
    show_again();
  } else {
    change(step_menu_row(player_settings_state.current, row, 1));
  }
}

void bind_key(unsigned long key) {
  const Control control = control_of(settings_menu_state.row);
  PlayerSettings changed = player_settings_state.current;
  const char* refusal = KeyRefusal(changed, control, key);
  // Cleared before the refusal is looked at, so one press ends the capture either way; another try
  // needs fire again.
  settings_menu_state.capturing = false;
  if (*refusal != '\0') {
    const char* name = KeyName(key);
    settings_menu_state.notice = std::string(name != nullptr ? name : "THAT KEY") + " " + refusal;
    show_again();
    return;
  }
  changed.keys[control] = key;
  change(changed);
}

// Takes NO_BUTTON too, which must pass ButtonRefusal like a real button.
void bind_button(long button) {
  const Control control = control_of(settings_menu_state.row);
  PlayerSettings changed = player_settings_state.current;
  const char* refusal = ButtonRefusal(changed, control, button);
  settings_menu_state.capturing = false;
  if (*refusal != '\0') {
    settings_menu_state.notice = "BUTTON " + button_name(button) + " " + refusal;
    show_again();
    return;
  }
  changed.buttons[control] = button;
  change(changed);
}

bool is_pause_key(const SDL_Keysym& key) {
  return luna_internal::key_event_is(key, player_settings_state.current.keys[CONTROL_PAUSE]);
}
// Space and both Enter keys confirm whatever key fire is bound to.
bool is_fire_key(const SDL_Keysym& key) {
  return luna_internal::key_event_is(key, player_settings_state.current.keys[CONTROL_FIRE]) ||
         key.sym == SDLK_SPACE || key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
}

void menu_key(const SDL_Keysym& key) {
  if (settings_menu_state.capturing) {
    if (key.sym == SDLK_ESCAPE) {
      settings_menu_state.capturing = false;
      show_again();
    } else if (is_button_row(settings_menu_state.row)) {
      // A key does not bind a button; Backspace or Delete leaves none.
      if (key.sym == SDLK_BACKSPACE || key.sym == SDLK_DELETE) bind_button(NO_BUTTON);
    } else {
      bind_key(luna_internal::key_code_at(key));
    }
    // While capturing, no key reaches the navigation below, so arrows can be offered for binding.
    return;
  }
  // The order settles keys with two meanings: a pause key bound to an arrow closes the menu, and a
  // fire key bound to one moves or steps instead of confirming.
  if (key.sym == SDLK_ESCAPE || key.sym == SDLK_F2 || is_pause_key(key)) {
    close_menu();
  } else if (key.sym == SDLK_UP) {
    move(-1);
  } else if (key.sym == SDLK_DOWN) {
    move(1);
  } else if (key.sym == SDLK_LEFT || key.sym == SDLK_RIGHT) {
    change(step_menu_row(player_settings_state.current, settings_menu_state.row,
                         key.sym == SDLK_LEFT ? -1 : 1));
  } else if (is_fire_key(key)) {
    confirm();
  }
}

void menu_pad(const SDL_Event& event) {
  const unsigned char ways = luna_internal::pad_ways_of(event);
  // A press that gives a direction counts as no button, so the D-pad never binds one during a
  // capture.
  const long button = ways != 0 ? -1 : luna_internal::pad_button_of(event);
  if (settings_menu_state.capturing) {
    if (button >= 0 && is_button_row(settings_menu_state.row)) bind_button(button);
    return;
  }
  const PlayerSettings& current = player_settings_state.current;
  // One direction acts per event, up and down first: up with left only moves up.
  if ((ways & JOYSTICK_HAT_UP) != 0) {
    move(-1);
  } else if ((ways & JOYSTICK_HAT_DOWN) != 0) {
    move(1);
  } else if ((ways & (JOYSTICK_HAT_LEFT | JOYSTICK_HAT_RIGHT)) != 0) {
    change(
        step_menu_row(current, settings_menu_state.row, (ways & JOYSTICK_HAT_LEFT) != 0 ? -1 : 1));
  } else if (button == BUTTON_MENU || button == current.buttons[CONTROL_PAUSE]) {
    close_menu();
  } else if (button == current.buttons[CONTROL_FIRE]) {
    confirm();
  }
}

// Repeats are left out, so a held key acts once.
bool is_key_down(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.repeat == 0;
}

bool is_pad_press(const SDL_Event& event) {
  return event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_JOYBUTTONDOWN ||
         event.type == SDL_JOYHATMOTION;
}

// Calls change_player_settings directly, as the screen mode cannot differ here. The notice goes to
// video_state, so it does not depend on the menu being open.
void switch_mute() {
  PlayerSettings changed = player_settings_state.current;
  changed.mute = !changed.mute;
  luna_internal::change_player_settings(changed);
  luna_internal::video_state.notice = changed.mute ? "SOUND OFF (M)" : "SOUND ON (M)";
  luna_internal::video_state.notice_presents = NOTICE_PRESENTS;
  show_again();
}

bool may_open() {
  return !luna_internal::layer_settings.headless &&
         (luna_internal::pause_state.paused || settings_menu_state.offered);
}

bool opens_menu(const SDL_Event& event) {
  if (is_key_down(event)) return event.key.keysym.sym == SDLK_F2;
  return luna_internal::pad_button_of(event) == BUTTON_MENU;
}

}  // namespace

namespace luna_internal {

SettingsMenuState settings_menu_state;

std::string menu_row_name(int row) {
  return row >= 0 && row < ROW_COUNT ? row_names[row] : "";
}

std::string menu_row_value(const PlayerSettings& settings, int row) {
  switch (row) {
    case ROW_MUSIC:
      return std::to_string(settings.music_volume);
    case ROW_EFFECTS:
      return std::to_string(settings.effects_volume);
    case ROW_MUTE:
      return on_off(settings.mute);
    case ROW_FIRE:
      return settings.hold_to_fire ? "HOLD (NEXT START)" : "PRESS";
    case ROW_SCALE:
      return std::to_string(settings.window_scale) + " (NEXT START)";
    case ROW_FULLSCREEN:
      return on_off(settings.fullscreen);
    case ROW_KEEP_HIGH_SCORE:
      return on_off(settings.keep_high_score);
    default:
      break;
  }
  if (is_key_row(row)) {
    const char* name = KeyName(settings.keys[control_of(row)]);
    // A key without a name gives null, which must not become a string.
    return name != nullptr ? name : "?";
  }
  if (is_button_row(row)) return button_name(settings.buttons[control_of(row)]);
  // RESET TO DEFAULTS and DONE have no value; the drawing then leaves out the arrows around it.
  return "";
}

// Changes nothing itself: the callers pass the result to change(). On/off rows flip in either
// direction, and key rows come back as they were.
PlayerSettings step_menu_row(const PlayerSettings& settings, int row, int direction) {
  PlayerSettings stepped = settings;
  const auto volume = [direction](int value) {
    return std::clamp(value + direction, 0, VOLUME_STEPS);
  };
  switch (row) {
    case ROW_MUSIC:
      stepped.music_volume = volume(settings.music_volume);
      break;
    case ROW_EFFECTS:
      stepped.effects_volume = volume(settings.effects_volume);
      break;
    case ROW_MUTE:
      stepped.mute = !settings.mute;
      break;
    case ROW_FIRE:
      stepped.hold_to_fire = !settings.hold_to_fire;
      break;
    case ROW_SCALE:
      stepped.window_scale =
          std::clamp(settings.window_scale + direction, 1L, LARGEST_WINDOW_SCALE);
      break;
    case ROW_FULLSCREEN:
      stepped.fullscreen = !settings.fullscreen;
      break;
    case ROW_KEEP_HIGH_SCORE:
      stepped.keep_high_score = !settings.keep_high_score;
      break;
    default:
      if (is_button_row(row)) {
        const Control control = control_of(row);
        stepped.buttons[control] =
            next_button(settings, control, settings.buttons[control], direction);
      }
      break;
  }
  return stepped;
}

bool settings_menu_event(const SDL_Event& event) {
  // Tested before `open`, so M works in play too. During a capture it goes to bind_key like any
  // other key.
  if (is_key_down(event) && !settings_menu_state.capturing &&
      key_event_is(event.key.keysym, KEY_MUTE)) {
    switch_mute();
    // With the menu closed the M press is not claimed, so the caller may still pass it on.
    return settings_menu_state.open;
  }
  if (!settings_menu_state.open) {
    if (!opens_menu(event) || !may_open()) return false;
    open_menu();
    return true;
  }
  if (is_key_down(event)) {
    menu_key(event.key.keysym);
    return true;
  }
  if (is_pad_press(event)) {
    menu_pad(event);
    return true;
  }
  // While open the menu is all the player sees: key-ups and repeats too.
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
         event.type == SDL_CONTROLLERBUTTONUP || event.type == SDL_JOYBUTTONUP;
}

}  // namespace luna_internal

// Withdrawing the offer does not close a menu that is already open.
void Luna::OfferSettingsMenu(bool offered) {
  // A run that no one sees has no one to set anything.
  settings_menu_state.offered = offered && !luna_internal::layer_settings.headless;
  luna_internal::video_state.foot_line = settings_menu_state.offered ? "F2 OR BACK: SETTINGS" : "";
}
