// velquor.png: the desktop icon, made from the game's own characters: an
// alien of the convoy above the player's fighter, on a rounded night-sky
// tile. Each size is drawn for its own grid, so that every texel is crisp:
// the sprites are blitted at whole scales, and the two smallest sizes get
// small versions of both characters drawn pixel by pixel.
#include <cmath>
#include <string>
#include <vector>

#include "images.h"
#include "sprites.h"

namespace assetgen {

namespace {

constexpr int ICON_SIZE = 128;
constexpr double CORNER_RADIUS = 22.0;

struct Star {
  int x, y;
};

// Texels of the tile: inside the square with rounded corners.
bool inside_tile(int x, int y, int size, double radius) {
  const double cx = std::fmin(std::fmax(x + 0.5, radius), size - radius);
  const double cy = std::fmin(std::fmax(y + 0.5, radius), size - radius);
  const double dx = x + 0.5 - cx;
  const double dy = y + 0.5 - cy;
  return dx * dx + dy * dy <= radius * radius;
}

// The night sky darkening downwards, a few stars on it, the corners clear.
Canvas sky_tile(int size, double radius, const std::vector<Star>& stars) {
  Canvas icon(size, size, KEY_GREEN);
  icon.Paint(0, 0, size, size, [&](int x, int y) {
    if (!inside_tile(x, y, size, radius)) return icon.Key();
    return Mix(SKY_INDIGO, SKY_DEEP, y / static_cast<double>(size));
  });
  for (const Star& star : stars) icon.Set(star.x, star.y, ICE);
  return icon;
}

const std::vector<PaletteEntry> small_colours = {
    {'W', WHITE}, {'I', ICE}, {'C', CYAN},    {'B', BLUE},         {'N', NAVY},
    {'A', ACID},  {'K', INK}, {'M', MAGENTA}, {'m', MAGENTA_DARK}, {'O', ORANGE},
};

// Left halves, mirrored; the empty border leaves room for the outline.
// The alien: antennae, the acid eye with its dark pupil, two legs.
const std::vector<std::string> small_alien_rows = {
    ".....",  //
    "..A..",  //
    "...mM",  //
    "..mMM",  //
    ".mMAA",  //
    ".mMAK",  //
    "..mMM",  //
    "..m.m",  //
    ".....",  //
};
// The fighter: white nose, cyan body, blue wings, the engine's glow.
const std::vector<std::string> small_ship_rows = {
    ".....",  //
    "....W",  //
    "....I",  //
    "...CC",  //
    "...CI",  //
    ".B.CW",  //
    ".BCCW",  //
    ".BNBC",  //
    "...OI",  //
    ".....",  //
};
// The 16-texel icon's pair, with a texel or two less each.
const std::vector<std::string> tiny_alien_rows = {
    "....",  //
    "..A.",  //
    ".mMM",  //
    ".MAK",  //
    ".mMM",  //
    ".m.m",  //
    "....",  //
};
const std::vector<std::string> tiny_ship_rows = {
    "....",  //
    "...W",  //
    "...I",  //
    "..CC",  //
    ".BCW",  //
    ".BNC",  //
    "...O",  //
    "....",  //
};

Canvas small_art(const std::vector<std::string>& rows) {
  Canvas art = FromRows(rows, small_colours, KEY_GREEN, true);
  art.Outline(INK, true);
  return art;
}

Canvas icon_16() {
  Canvas icon = sky_tile(16, 3.0, {{2, 4}, {13, 6}});
  icon.Blit(small_art(tiny_alien_rows), 4, 0, 1);  // 8 x 7
  icon.Blit(small_art(tiny_ship_rows), 4, 7, 1);   // 8 x 8
  return icon;
}

Canvas icon_32() {
  Canvas icon = sky_tile(32, 6.0, {{5, 8}, {26, 5}, {27, 18}, {4, 22}});
  icon.Blit(small_art(small_alien_rows), 11, 1, 1);  // 10 x 9
  icon.Blit(small_art(small_ship_rows), 6, 11, 2);   // 20 x 20
  return icon;
}

Canvas icon_48() {
  Canvas icon = sky_tile(48, 8.0, {{8, 11}, {38, 8}, {40, 26}, {6, 33}, {13, 22}});
  icon.Blit(AlienArt(0, KEY_GREEN), 16, -1, 1);  // 16 x 24
  icon.Blit(ShipArt(KEY_GREEN), 16, 23, 1);      // 16 x 24
  return icon;
}

Canvas icon_64() {
  Canvas icon = sky_tile(64, 11.0, {{10, 15}, {50, 11}, {54, 35}, {8, 44}, {17, 30}, {46, 52}});
  icon.Blit(AlienArt(0, KEY_GREEN), 24, -1, 1);  // 16 x 24
  icon.Blit(ShipArt(KEY_GREEN), 16, 17, 2);      // 32 x 48, its empty last row cut
  return icon;
}

}  // namespace

Canvas MakeIcon() {
  Canvas icon = sky_tile(ICON_SIZE, CORNER_RADIUS,
                         {{20, 30}, {100, 22}, {108, 70}, {16, 88}, {34, 60}, {92, 104}});
  icon.Blit(AlienArt(0, KEY_GREEN), 48, 6, 2);  // 32 x 48
  icon.Blit(ShipArt(KEY_GREEN), 40, 54, 3);     // 48 x 72
  return icon;
}

Canvas MakeIconOfSize(int size) {
  switch (size) {
    case 16:
      return icon_16();
    case 32:
      return icon_32();
    case 48:
      return icon_48();
    case 64:
      return icon_64();
    case 256: {
      // Twice the 128-texel icon, texel for texel: the same crisp picture.
      Canvas icon(256, 256, KEY_GREEN);
      icon.Blit(MakeIcon(), 0, 0, 2);
      return icon;
    }
    default:
      return MakeIcon();
  }
}

}  // namespace assetgen
