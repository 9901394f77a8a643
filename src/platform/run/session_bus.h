// The game's use of the desktop's session bus.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Where no session bus is named, lets none be started for the game: libdbus
// would otherwise fork a helper from inside the program at SDL's first bus
// call, while another thread of the game may hold the allocator's lock,
// and the helper can hang before it ever runs. A bus started that way would
// also outlive the game. Called before the layer starts a thread of its own
// (it changes the environment); once a bus is named it changes nothing.
void session_bus_start();

}  // namespace luna_internal
