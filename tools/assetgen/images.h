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
// The desktop icon (not read by the game), 128 x 128.
Canvas MakeIcon();
// The desktop icon at each size the desktops look for, in texels a side.
inline constexpr int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};
// The icon drawn for one of those sizes.
Canvas MakeIconOfSize(int size);

}  // namespace assetgen
