// Windows virtual-key codes of SDL keys, as the game's message hook sees
// them in a key-down message.
#pragma once

#include <SDL.h>

#include "platform/base/layer_only.h"

namespace luna_internal {

// 0 when the key has no virtual-key code.
long virtual_key_of(SDL_Keycode key);
// SDLK_UNKNOWN when no key has that code.
SDL_Keycode key_of_virtual_key(long virtual_key);

}  // namespace luna_internal
