// The seven pictures of the game, each drawn whole; the source regions the
// game reads from them are noted where each is drawn.
#pragma once

#include "canvas.h"

namespace assetgen {

Canvas MakeMyShip();
Canvas MakeEnemy();
Canvas MakeBonus();
Canvas MakeParts();
Canvas MakeBackground();
Canvas MakeScorePanel();
Canvas MakeTitle();
// The desktop icon (not read by the game).
Canvas MakeIcon();

}  // namespace assetgen
