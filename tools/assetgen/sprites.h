// The game's characters at art resolution (one texel = one art pixel; the
// images draw them at 2x), outlined and ready to blit.
#pragma once

#include "canvas.h"

namespace assetgen {

// The player's fighter, nose up: 16 x 24 art pixels.
Canvas ShipArt(Argb key);
// The convoy's alien, walk frame 0 or 1: 16 x 24 art pixels.
Canvas AlienArt(int frame, Argb key);
// The alien bursting apart: 16 x 24 art pixels.
Canvas AlienBurstArt(Argb key);
// The bonus saucer, light frame 0 or 1: 24 x 24 art pixels.
Canvas SaucerArt(int frame, Argb key);

}  // namespace assetgen
