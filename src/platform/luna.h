// The game's view of the library layer: every service the game may use.
// Nothing outside src/platform/ includes SDL; the game includes this header.
#pragma once

#include "platform/luna_app.h"
#include "platform/luna_graphics.h"
#include "platform/luna_io.h"
#include "platform/luna_types.h"
