// The keyboard by DirectInput key code, read from SDL's key state.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/input_state.h"
#include "platform/layer_only.h"

namespace luna_internal {

// Copies SDL's key state (`count` scancodes) into `keys`, indexed by
// DirectInput key code; codes of keys we do not map stay released.
void read_keyboard(const Uint8* state, int count, std::array<bool, KEY_CODE_COUNT>& keys);

}  // namespace luna_internal
