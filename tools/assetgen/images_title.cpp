// title01.png: the logo (0, 0, 320, 64), the caption (320, 0, 192, 32), the
// start prompt (0, 64, 160, 32), the key picture (160, 64, 352, 416) and the
// backdrop (0, 384, 128, 128) that is stretched over the whole screen.
#include <algorithm>
#include <cmath>

#include "font.h"
#include "images.h"
#include "noise.h"
#include "sprites.h"

namespace assetgen {

namespace {

constexpr Argb KEY = KEY_GREEN;
constexpr int PIC_X = 160;
constexpr int PIC_Y = 64;
constexpr int PIC_W = 352;
constexpr int PIC_H = 416;

void draw_logo(Canvas& image) {
  TextStyle s;
  s.scale_x = 7;
  s.scale_y = 7;
  s.top = WHITE;
  s.middle = CYAN;
  s.bottom = BLUE;
  s.shadow = VIOLET_DARK;
  s.depth = 4;
  DrawTextCentred(image, 0, 0, 320, 64, "VELQUOR", s);
  // A highlight stripe across the letters' upper third, for a chrome look.
  for (int x = 0; x < 320; ++x) {
    for (int y = 14; y < 16; ++y) {
      if (image.Get(x, y) == KEY || image.Get(x, y) == INK || image.Get(x, y) == VIOLET_DARK) {
        continue;
      }
      image.Set(x, y, WHITE);
    }
  }
}

void draw_caption(Canvas& image) {
  TextStyle s;
  s.scale_x = 2;
  s.scale_y = 2;
  s.top = CREAM;
  s.middle = ACID;
  s.bottom = ORANGE;
  s.shadow = MAGENTA_DARK;
  DrawTextCentred(image, 320, 0, 192, 32, "STOP THE CONVOY", s);
}

void draw_prompt(Canvas& image) {
  TextStyle s;
  s.scale_x = 3;
  s.scale_y = 4;
  s.top = WHITE;
  s.middle = ICE;
  s.bottom = CYAN;
  s.shadow = NAVY;
  DrawTextCentred(image, 0, 64, 160, 32, "PRESS Z", s);
}

// A soft night gradient with a violet glow rising from below; smooth enough
// to be stretched five times over.
void draw_backdrop(Canvas& image) {
  const ValueNoise haze(4, 0xBAC4);
  image.Paint(0, 384, 128, 128, [&](int x, int y) {
    const double u = x / 127.0;
    const double v = (y - 384) / 127.0;
    Argb c = Mix(SKY_BLACK, SKY_INDIGO, v);
    const double dx = u - 0.5;
    const double dy = v - 1.1;
    const double glow = std::clamp(1.0 - std::sqrt(dx * dx * 1.5 + dy * dy) / 0.9, 0.0, 1.0);
    c = Mix(c, VIOLET_DARK, glow * glow * 0.8);
    c = Mix(c, SKY_DEEP, 0.35 * haze.Fractal(u * 3.0, v * 3.0, 2));
    return c;
  });
}

// The planet under attack: a banded blue world with a bright rim of air,
// its top arc rising into the picture's lower edge.
void draw_planet(Canvas& image) {
  const double cx = PIC_X + PIC_W / 2.0;
  const double cy = PIC_Y + PIC_H + 230.0;
  const double r = 300.0;
  const ValueNoise bands(16, 0x9A1E7);
  image.Paint(PIC_X, PIC_Y, PIC_W, PIC_H, [&](int x, int y) {
    const double dx = x + 0.5 - cx;
    const double dy = y + 0.5 - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > r) return image.Get(x, y);
    if (d > r - 2.0) return ICE;
    if (d > r - 5.0) return CYAN;
    const double band = bands.Fractal(x / 60.0, (y - PIC_Y) / 12.0, 3);
    const double light = std::clamp((r - d) / 90.0, 0.0, 1.0);
    const Argb surface = band > 0.55 ? BLUE : (band > 0.4 ? NAVY : INK_BLUE);
    return Mix(surface, SKY_BLACK, light * 0.6);
  });
  // Fires on the surface where the aliens' bullets have landed.
  const int fires[][2] = {{220, 440}, {300, 452}, {420, 446}, {460, 466}};
  for (const auto& f : fires) {
    image.FillCircle(f[0], f[1], 4.0, ORANGE);
    image.FillCircle(f[0], f[1], 2.0, CREAM);
  }
}

void draw_formation(Canvas& image) {
  const Canvas frames[] = {AlienArt(0, KEY), AlienArt(1, KEY)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      if (row == 2 && col == 3) continue;  // the one just shot down
      const int x = PIC_X + 20 + col * 64 + (row % 2) * 16;
      const int y = PIC_Y + 60 + row * 54;
      image.Blit(frames[(row + col) % 2], x, y, 2);
    }
  }
  image.Blit(AlienBurstArt(KEY), PIC_X + 20 + 3 * 64, PIC_Y + 60 + 2 * 54, 2);
  image.Blit(SaucerArt(0, KEY), PIC_X + 250, PIC_Y + 4, 2);
}

// Bullets raining from the formation and the fighter's bolt going up.
void draw_fire(Canvas& image) {
  const int needles[][2] = {{210, 260}, {262, 300}, {380, 280}, {470, 320}, {330, 350}};
  for (const auto& n : needles) {
    image.FillEllipse(n[0], n[1], 3.5, 8.0, INK);
    image.FillEllipse(n[0], n[1], 2.5, 7.0, RED);
    image.FillEllipse(n[0], n[1], 1.2, 4.5, WHITE);
  }
  const int orbs[][2] = {{430, 250}, {240, 330}};
  for (const auto& o : orbs) {
    image.FillCircle(o[0], o[1], 8.0, INK);
    image.FillCircle(o[0], o[1], 7.0, ORANGE);
    image.FillCircle(o[0], o[1], 4.5, ACID);
    image.FillCircle(o[0] - 1.0, o[1] - 1.0, 2.5, WHITE);
  }
  const int bolt_x = PIC_X + 176;
  image.FillEllipse(bolt_x, 296, 5.0, 24.0, INK_BLUE);
  image.FillEllipse(bolt_x, 296, 4.0, 23.0, CYAN);
  image.FillEllipse(bolt_x, 294, 2.0, 19.0, WHITE);
}

void draw_picture(Canvas& image) {
  draw_planet(image);
  draw_formation(image);
  draw_fire(image);
  image.Blit(ShipArt(KEY), PIC_X + 176 - 32, PIC_Y + 270, 4);
}

}  // namespace

Canvas MakeTitle() {
  Canvas image(512, 512, KEY);
  draw_logo(image);
  draw_caption(image);
  draw_prompt(image);
  draw_backdrop(image);
  draw_picture(image);
  return image;
}

}  // namespace assetgen
