// velquor.png: the desktop icon, 128 x 128, made from the game's own
// characters: an alien of the convoy above the player's fighter, on a
// rounded night-sky tile.
#include <cmath>

#include "images.h"
#include "sprites.h"

namespace assetgen {

namespace {

constexpr int ICON_SIZE = 128;
constexpr double CORNER_RADIUS = 22.0;

// Texels of the tile: inside the square with rounded corners.
bool inside_tile(int x, int y) {
  const double cx = std::fmin(std::fmax(x + 0.5, CORNER_RADIUS), ICON_SIZE - CORNER_RADIUS);
  const double cy = std::fmin(std::fmax(y + 0.5, CORNER_RADIUS), ICON_SIZE - CORNER_RADIUS);
  const double dx = x + 0.5 - cx;
  const double dy = y + 0.5 - cy;
  return dx * dx + dy * dy <= CORNER_RADIUS * CORNER_RADIUS;
}

void draw_tile(Canvas& icon) {
  icon.Paint(0, 0, ICON_SIZE, ICON_SIZE, [&](int x, int y) {
    if (!inside_tile(x, y)) return icon.Key();
    return Mix(SKY_INDIGO, SKY_DEEP, y / static_cast<double>(ICON_SIZE));
  });
  const int stars[][2] = {{20, 30}, {100, 22}, {108, 70}, {16, 88}, {34, 60}, {92, 104}};
  for (const auto& star : stars) icon.Set(star[0], star[1], ICE);
}

}  // namespace

Canvas MakeIcon() {
  Canvas icon(ICON_SIZE, ICON_SIZE, KEY_GREEN);
  draw_tile(icon);
  icon.Blit(AlienArt(0, KEY_GREEN), 48, 6, 2);  // 32 x 48
  icon.Blit(ShipArt(KEY_GREEN), 40, 54, 3);     // 48 x 72
  return icon;
}

}  // namespace assetgen
