// scorepanel01.png (key: dark grey): the digits, the four labels and the
// game-over banner on the left, the console the panel stands on at
// (320, 0, 192, 480).
#include <string>

#include "font.h"
#include "images.h"

namespace assetgen {

namespace {

constexpr Argb KEY = KEY_GREY;
constexpr int PANEL_X = 320;
constexpr int PANEL_W = 192;
constexpr int PANEL_H = 480;
// Where the labels and numbers stand, in panel texels (screen x 480..608).
constexpr int WELL_X = 32;
constexpr int WELL_W = 128;
constexpr int WELL_TOPS[] = {64, 124, 184, 244};
constexpr int WELL_H = 35;

TextStyle digit_style() {
  TextStyle s;
  s.scale_x = 2;
  s.scale_y = 2;
  s.top = WHITE;
  s.middle = ICE;
  s.bottom = CYAN;
  s.depth = 0;
  return s;
}

TextStyle label_style() {
  TextStyle s;
  s.scale_x = 1;
  s.scale_y = 2;
  s.bold = 1;
  s.top = LAVENDER;
  s.middle = LAVENDER;
  s.bottom = VIOLET;
  s.depth = 0;
  return s;
}

TextStyle banner_style() {
  TextStyle s;
  s.scale_x = 3;
  s.scale_y = 4;
  s.top = CREAM;
  s.middle = ORANGE;
  s.bottom = RED;
  s.shadow = RED_DARK;
  s.depth = 1;
  return s;
}

// Digit d fills (16 d, 0, 16, 16); labels one per 16-texel row below.
void draw_text_rows(Canvas& image) {
  for (int d = 0; d < 10; ++d) {
    DrawTextCentred(image, 16 * d, 0, 16, 16, std::string(1, static_cast<char>('0' + d)),
                    digit_style());
  }
  const char* labels[] = {"SCORE", "HI-SCORE", "GRAZE", "STAGE"};
  for (int i = 0; i < 4; ++i) DrawText(image, 0, 16 * (i + 1), labels[i], label_style());
  DrawTextCentred(image, 0, 80, 176, 32, "GAME OVER", banner_style());
}

// A bevelled box: light top-left edge, dark bottom-right edge.
void bevel(Canvas& image, int x, int y, int w, int h, Argb light, Argb dark, Argb face) {
  image.FillRect(x, y, w, h, dark);
  image.FillRect(x, y, w - 1, h - 1, light);
  image.FillRect(x + 1, y + 1, w - 2, h - 2, face);
}

// A recessed display: sunk edges and a calm, dark face.
void well(Canvas& image, int x, int y, int w, int h) {
  bevel(image, x - 3, y - 3, w + 6, h + 6, STEEL_DARK, STEEL_LIGHT, INK_BLUE);
  image.FillRect(x - 2, y - 2, w + 4, h + 4, INK);
  image.FillRect(x - 1, y - 1, w + 2, h + 2, SKY_BLACK);
}

// Small round lamps, lit in the enemy colours.
void lamp(Canvas& image, int x, int y, Argb lit) {
  image.FillCircle(x + 3.0, y + 3.0, 3.2, INK);
  image.FillCircle(x + 3.0, y + 3.0, 2.3, lit);
  image.Set(x + 2, y + 2, WHITE);
}

void draw_console(Canvas& image) {
  const int x0 = PANEL_X;
  image.Paint(x0, 0, PANEL_W, PANEL_H,
              [](int, int y) { return Mix(STEEL, STEEL_DARK, 0.3 + 0.5 * y / (PANEL_H - 1.0)); });
  // The seam towards the playfield, then the outer frame.
  image.FillRect(x0, 0, 3, PANEL_H, INK);
  image.FillRect(x0 + 3, 0, 1, PANEL_H, CYAN_DARK);
  image.FillRect(x0 + 4, 0, 1, PANEL_H, CYAN);
  image.FillRect(x0 + 5, 0, 1, PANEL_H, CYAN_DARK);
  image.FillRect(x0 + 6, 0, PANEL_W - 6, 2, STEEL_LIGHT);
  image.FillRect(x0 + 6, PANEL_H - 2, PANEL_W - 6, 2, INK);
  image.FillRect(x0 + PANEL_W - 2, 0, 2, PANEL_H, INK);
  // Header plate with rivets.
  bevel(image, x0 + 14, 12, 164, 36, STEEL_LIGHT, INK, STEEL);
  for (int i = 0; i < 4; ++i) lamp(image, x0 + 24 + i * 12, 27, i % 2 == 0 ? MAGENTA : ACID);
  for (int i = 0; i < 4; ++i) lamp(image, x0 + 126 + i * 12, 27, i % 2 == 0 ? CYAN : BLUE);
  TextStyle name;
  name.top = ICE;
  name.middle = CYAN;
  name.bottom = CYAN_DARK;
  DrawTextCentred(image, x0 + 72, 12, 54, 36, "VELQUOR", name);
  for (const int top : WELL_TOPS) well(image, x0 + WELL_X, top, WELL_W, WELL_H);
  // Lower console: a grille and a radar scope.
  bevel(image, x0 + 14, 300, 164, 166, STEEL_LIGHT, INK, STEEL_DARK);
  for (int y = 310; y < 340; y += 4) image.FillRect(x0 + 26, y, 140, 2, INK);
  image.FillCircle(x0 + 96.0, 400.0, 52.0, INK);
  image.FillCircle(x0 + 96.0, 400.0, 50.0, SKY_BLACK);
  for (const double r : {48.0, 32.0, 16.0}) {
    image.FillCircle(x0 + 96.0, 400.0, r, CYAN_DARK);
    image.FillCircle(x0 + 96.0, 400.0, r - 1.0, SKY_BLACK);
  }
  image.FillRect(x0 + 46, 400, 101, 1, CYAN_DARK);
  image.FillRect(x0 + 96, 350, 1, 101, CYAN_DARK);
  lamp(image, x0 + 110, 372, MAGENTA);
  lamp(image, x0 + 70, 384, MAGENTA);
  lamp(image, x0 + 124, 414, ACID);
  lamp(image, x0 + 93, 431, CYAN);
}

}  // namespace

Canvas MakeScorePanel() {
  Canvas image(512, 480, KEY);
  draw_text_rows(image);
  draw_console(image);
  return image;
}

}  // namespace assetgen
