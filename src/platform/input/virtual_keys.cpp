/*
 * Converts between SDL keycodes and Windows virtual-key codes in both directions. Letters, digits
 * and F-keys are computed by offset from the start of their run, keypad digits go through a small
 * array, and the rest are searched in a table. Both directions share these constants and tables,
 * so a new key belongs in them rather than in one function.
 */
#include "platform/input/virtual_keys.h"

#include <SDL.h>

namespace {

// Several rows may share a virtual_key, so row order matters when searching by code.
struct KeyCode {
  SDL_Keycode key;
  long virtual_key;
};

// Keys whose codes do not follow from a run (letters, digits, F-keys and
// the keypad digits are computed below). For keys with a left and a right
// copy the first entry is the one a lookup by code returns.
const KeyCode named_keys[] = {
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},         {SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, 0x0D},     {SDLK_LSHIFT, 0x10},      {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},       {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},         {SDLK_PAUSE, 0x13},       {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, 0x1B},       {SDLK_SPACE, 0x20},       {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},     {SDLK_END, 0x23},         {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},         {SDLK_UP, 0x26},          {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},         {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_LGUI, 0x5B},        {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},  {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},  {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},       {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},       {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},   {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

// First code of each consecutive run; the rest follow by adding an offset.
constexpr long VK_0 = 0x30;
constexpr long VK_A = 0x41;
constexpr long VK_NUMPAD0 = 0x60;
constexpr long VK_F1_CODE = 0x70;
constexpr int FUNCTION_KEYS = 12;

// SDL's keypad digits are not in order: 1..9 then 0.
const SDL_Keycode keypad_digits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                       SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

}  // namespace

namespace luna_internal {

// Left and right copies collapse into one code, so converting there and back may give a different
// key: keypad Enter becomes 0x0D, which comes back as SDLK_RETURN.
long virtual_key_of(SDL_Keycode key) {
  // For example, SDLK_c is 2 past SDLK_a and gives 0x43.
  if (key >= SDLK_a && key <= SDLK_z) return VK_A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return VK_0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1_CODE + (key - SDLK_F1);
  // The array index is the digit itself, so SDLK_KP_0 gives 0x60 although SDL places it after
  // SDLK_KP_9.
  for (int digit = 0; digit < 10; ++digit) {
    if (keypad_digits[digit] == key) return VK_NUMPAD0 + digit;
  }
  for (const KeyCode& entry : named_keys) {
    if (entry.key == key) return entry.virtual_key;
  }
  return 0;
}

// Each upper bound is exclusive and the runs don't overlap, so the order of the range tests
// doesn't matter.
SDL_Keycode key_of_virtual_key(long virtual_key) {
  if (virtual_key >= VK_A && virtual_key < VK_A + 26)
    return static_cast<SDL_Keycode>(SDLK_a + (virtual_key - VK_A));
  if (virtual_key >= VK_0 && virtual_key < VK_0 + 10)
    return static_cast<SDL_Keycode>(SDLK_0 + (virtual_key - VK_0));
  // For example, 0x74 is 4 past the start and gives SDLK_F5.
  if (virtual_key >= VK_F1_CODE && virtual_key < VK_F1_CODE + FUNCTION_KEYS)
    return static_cast<SDL_Keycode>(SDLK_F1 + (virtual_key - VK_F1_CODE));
  if (virtual_key >= VK_NUMPAD0 && virtual_key < VK_NUMPAD0 + 10)
    return keypad_digits[virtual_key - VK_NUMPAD0];
  // Stops at the first match, so 0x10 gives SDLK_LSHIFT and never SDLK_RSHIFT.
  for (const KeyCode& entry : named_keys) {
    if (entry.virtual_key == virtual_key) return entry.key;
  }
  return SDLK_UNKNOWN;
}

}  // namespace luna_internal
