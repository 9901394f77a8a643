/*
 * Turns SDL's keyboard state and key events into DirectInput key codes. One table pairs codes with
 * physical positions, and a second route goes from the letter printed on a key to the position of
 * that letter on a US keyboard. Both the snapshot reader and the event test combine the two
 * routes, so a key matches by place or by label in either. Code 0 stands for no key throughout.
 */
#include "platform/input/keyboard.h"

#include <SDL.h>

namespace {

// key_code is used as an index into the key array without a check, so it must stay below
// KEY_CODE_COUNT.
struct KeyCodePair {
  unsigned long key_code;
  SDL_Scancode scancode;
};

// DirectInput numbers keys by their position on a PC keyboard; SDL by the
// USB usage of the same key.
constexpr KeyCodePair kKeyCodes[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {181, SDL_SCANCODE_KP_DIVIDE},
    {184, SDL_SCANCODE_RALT},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
};

// The DirectInput code of a position, or 0 when it has none.
unsigned long key_code_of(SDL_Scancode scancode) {
  // No entry uses code 0, so a result of 0 can't be mistaken for a mapped key.
  for (const KeyCodePair& pair : kKeyCodes) {
    if (pair.scancode == scancode) return pair.key_code;
  }
  return 0;
}

// Where the letter `key` lies on a US keyboard, or SDL_SCANCODE_UNKNOWN.
SDL_Scancode us_position_of_letter(SDL_Keycode key) {
  // SDL letter keycodes are the lowercase ASCII values, so digits, accented letters and function
  // keys all fall outside this range.
  if (key < SDLK_a || key > SDLK_z) return SDL_SCANCODE_UNKNOWN;
  // Works because SDL numbers the letter scancodes alphabetically: for z the offset is 25, which
  // gives SDL_SCANCODE_Z.
  return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - SDLK_a));
}

}  // namespace

namespace luna_internal {

// Works in two passes, positions first and letters second. The first assigns both true and false,
// the second only sets true; in the other order, positions that are up would erase the letters
// found by label.
void read_keyboard(const Uint8* state, int count, const KeyLayout& layout,
                   std::array<bool, KEY_CODE_COUNT>& keys) {
  keys.fill(false);
  for (const KeyCodePair& pair : kKeyCodes) {
    // A scancode beyond the supplied state is skipped and its code stays released.
    if (static_cast<int>(pair.scancode) < count) keys[pair.key_code] = state[pair.scancode] != 0;
  }
  // Goes through every scancode rather than the table, so a letter counts even on a position that
  // has no code. On AZERTY the key at the Q position prints A: the first pass sets keys[16], this
  // one sets keys[30].
  for (int scancode = 0; scancode < count; ++scancode) {
    if (state[scancode] == 0) continue;
    const SDL_Scancode labelled =
        us_position_of_letter(layout(static_cast<SDL_Scancode>(scancode)));
    if (labelled != SDL_SCANCODE_UNKNOWN) keys[key_code_of(labelled)] = true;
  }
}

// Ignores the label: that same AZERTY key gives 16, not 30.
unsigned long key_code_at(const SDL_Keysym& key) {
  return key_code_of(key.scancode);
}

bool key_event_is(const SDL_Keysym& key, unsigned long key_code) {
  // Keys without a code, and labels that are not letters, both come out as 0 below, so asking for
  // 0 would match them.
  if (key_code == 0) return false;
  return key_code_of(key.scancode) == key_code ||
         key_code_of(us_position_of_letter(key.sym)) == key_code;
}

}  // namespace luna_internal
