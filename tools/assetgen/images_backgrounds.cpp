// background.png: the night sky behind the playfield at (0, 0, 256, 256),
// stretched to 448 x 480, and the turning vortex at (256, 0, 256, 256),
// drawn 700 x 700 and fading in as the convoy thins.
#include <algorithm>
#include <cmath>

#include "images.h"
#include "noise.h"

namespace assetgen {

namespace {

constexpr int SIDE = 256;

// Scatters stars: many dim single texels, some brighter, a few bright
// crosses, all within `radius` of the region's centre. Crosses are kept
// whole inside the region.
void draw_stars(Canvas& image, int x0, uint64_t seed, int count, double radius) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const int x = x0 + rng.Range(2, SIDE - 3);
    const int y = rng.Range(2, SIDE - 3);
    const double dx = x - x0 - SIDE / 2.0;
    const double dy = y - SIDE / 2.0;
    if (dx * dx + dy * dy > radius * radius) continue;
    const int kind = rng.Range(0, 99);
    if (kind < 70) {
      image.Set(x, y, Mix(image.Get(x, y), STEEL_LIGHT, 0.35 + 0.4 * rng.Unit()));
    } else if (kind < 94) {
      image.Set(x, y, rng.Range(0, 2) == 0 ? LAVENDER : ICE);
    } else {
      const Argb glow = Mix(image.Get(x, y), CYAN, 0.55);
      image.Set(x - 1, y, glow);
      image.Set(x + 1, y, glow);
      image.Set(x, y - 1, glow);
      image.Set(x, y + 1, glow);
      image.Set(x, y, WHITE);
    }
  }
}

// Deep space: a dark vertical gradient with a faint violet and blue nebula.
void draw_sky(Canvas& image) {
  const ValueNoise nebula(8, 0x5E1A);
  const ValueNoise veil(8, 0xB10E);
  image.Paint(0, 0, SIDE, SIDE, [&](int x, int y) {
    const double t = y / (SIDE - 1.0);
    Argb c =
        t < 0.6 ? Mix(SKY_BLACK, SKY_DEEP, t / 0.6) : Mix(SKY_DEEP, SKY_INDIGO, (t - 0.6) / 0.4);
    const double u = x / 32.0;
    const double v = y / 32.0;
    const double cloud = std::clamp((nebula.Fractal(u, v, 4) - 0.45) * 2.2, 0.0, 1.0);
    const double wisp = std::clamp((veil.Fractal(u + 3.0, v + 1.0, 4) - 0.5) * 2.5, 0.0, 1.0);
    c = Mix(c, VIOLET_DARK, 0.45 * cloud * cloud);
    c = Mix(c, BLUE, 0.18 * wisp * wisp);
    return c;
  });
  draw_stars(image, 0, 0x57A85, 420, SIDE);
}

// The vortex: spiral arms in violet and magenta around a bright ornamental
// ring, everything fading to the sky's black well inside the square, so its
// corners never show while it turns.
void draw_vortex(Canvas& image) {
  image.Paint(SIDE, 0, SIDE, SIDE, [](int x, int y) {
    const double dx = x - SIDE - 127.5;
    const double dy = y - 127.5;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double a = std::atan2(dy, dx);
    const double fade = std::clamp((122.0 - r) / 70.0, 0.0, 1.0);
    const double arm = 0.5 + 0.5 * std::cos(5.0 * a + r * 0.09);
    // Posterised into steps: a banded, pixel-art look rather than a blur.
    const double level = std::floor(arm * arm * fade * 5.0) / 5.0;
    Argb c = Mix(SKY_BLACK, SKY_INDIGO, fade * 0.8);
    c = Mix(c, level > 0.5 ? MAGENTA_DARK : VIOLET_DARK, level);
    const double ring = std::fabs(r - 74.0);
    const double bead = std::cos(12.0 * a);
    if (ring < 3.0) c = ring < 1.5 ? LAVENDER : VIOLET;
    if (ring < 7.0 && bead > 0.93) c = ring < 3.5 ? PINK : MAGENTA;
    if (std::fabs(r - 40.0) < 1.5 && std::cos(24.0 * a) > 0.0) c = VIOLET;
    if (r < 16.0) c = Mix(VIOLET_DARK, SKY_BLACK, r / 16.0);
    return c;
  });
  // Only inside the part that is ever seen, so the square leaves no trace.
  draw_stars(image, SIDE, 0x70E7, 160, 112.0);
}

}  // namespace

Canvas MakeBackground() {
  Canvas image(2 * SIDE, SIDE, KEY_GREEN);
  draw_sky(image);
  draw_vortex(image);
  return image;
}

}  // namespace assetgen
