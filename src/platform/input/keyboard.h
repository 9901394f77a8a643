// The keyboard by DirectInput key code, read from SDL's key state.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>

#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"

namespace luna_internal {

// The key a keyboard layout puts at each position (SDL_GetKeyFromScancode
// for the keyboard in use).
using KeyLayout = std::function<SDL_Keycode(SDL_Scancode)>;

// Copies SDL's key state (`count` scancodes) into `keys`, indexed by
// DirectInput key code; codes of keys we do not map stay released.
// DirectInput codes name positions on a US keyboard, and a held key holds
// the code of its position. A held key whose layout prints a letter on it
// also holds the code of the key with that letter on a US keyboard, so the
// game's letter keys work by their label too (the key labelled Z on an
// AZERTY keyboard, where the Z position carries W).
void read_keyboard(const Uint8* state, int count, const KeyLayout& layout,
                   std::array<bool, KEY_CODE_COUNT>& keys);

// Whether a key event is for the key of `key_code`, by the same rule: its
// position, or the letter on it.
bool key_event_is(const SDL_Keysym& key, unsigned long key_code);
// The code of a key event's position, or 0 for a key the game does not
// read.
unsigned long key_code_at(const SDL_Keysym& key);

}  // namespace luna_internal
