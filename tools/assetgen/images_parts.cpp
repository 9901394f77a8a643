// parts01.png: the player's shot, the three bullets, the pattern maker and
// the three particles. Bullets and particles are drawn smaller than their
// regions, so they are built from 2 x 2 art pixels: skipping every second
// texel still leaves the whole shape.
#include <cmath>

#include "images.h"

namespace assetgen {

namespace {

constexpr Argb KEY = KEY_GREEN;

// The player's laser bolt at (16, 0, 16, 32), drawn unscaled: nested
// ellipses from a blue rim to a white-hot core.
void draw_shot(Canvas& image) {
  Canvas bolt(16, 32, KEY);
  bolt.FillEllipse(8.0, 16.0, 4.5, 15.0, CYAN_DARK);
  bolt.FillEllipse(8.0, 16.0, 3.5, 14.0, CYAN);
  bolt.FillEllipse(8.0, 15.0, 2.5, 12.5, ICE);
  bolt.FillEllipse(8.0, 14.0, 1.5, 11.0, WHITE);
  bolt.Outline(INK_BLUE, false);
  image.Blit(bolt, 16, 0, 1);
}

// Every bullet has a dark outline round a light rim: whatever lies behind
// it, dark sky or the bright vortex, one of the two stands out.

// Slim needle at (16, 32, 16, 32), drawn at half size: a red body in a pale
// pink rim, with a white core.
void draw_needle(Canvas& image) {
  Canvas art(8, 16, KEY);
  art.FillEllipse(4.0, 8.0, 3.0, 7.0, PINK);
  art.FillEllipse(4.0, 8.0, 2.0, 6.0, RED);
  art.FillEllipse(4.0, 7.5, 1.0, 4.0, WHITE);
  art.Outline(INK, false);
  image.Blit(art, 16, 32, 2);
}

// Small round bullet at (0, 32, 16, 16), drawn at three quarters: a magenta
// ring in a pale pink rim, with a white core.
void draw_round(Canvas& image) {
  Canvas art(8, 8, KEY);
  art.FillCircle(4.0, 4.0, 3.0, PINK);
  art.FillCircle(4.0, 4.0, 2.0, MAGENTA);
  art.FillCircle(4.0, 4.0, 1.0, WHITE);
  art.Outline(INK, false);
  image.Blit(art, 0, 32, 2);
}

// Large orb at (32, 32, 32, 32), drawn at half size: an orange glow in a
// cream rim, with a yellow-white core.
void draw_orb(Canvas& image) {
  Canvas art(16, 16, KEY);
  art.FillCircle(8.0, 8.0, 7.0, CREAM);
  art.FillCircle(8.0, 8.0, 6.0, ORANGE);
  art.FillCircle(8.0, 8.0, 4.4, ACID);
  art.FillCircle(7.6, 7.6, 3.0, CREAM);
  art.FillCircle(7.2, 7.2, 1.8, WHITE);
  art.Outline(INK, false);
  image.Blit(art, 32, 32, 2);
}

// The pattern maker at (0, 64, 32, 32), drawn unscaled: a violet ring with
// four prongs around a dark eye, clearly a machine and not a bullet.
void draw_maker(Canvas& image) {
  Canvas art(32, 32, KEY);
  for (int i = 0; i < 4; ++i) {
    const double a = i * PI / 2.0 + PI / 4.0;
    art.FillCircle(16.0 + 11.5 * std::cos(a), 16.0 + 11.5 * std::sin(a), 3.2, VIOLET_DARK);
    art.FillCircle(16.0 + 11.5 * std::cos(a), 16.0 + 11.5 * std::sin(a), 1.8, LAVENDER);
  }
  art.FillCircle(16.0, 16.0, 11.0, VIOLET_DARK);
  art.FillCircle(16.0, 16.0, 9.5, VIOLET);
  art.FillCircle(15.0, 15.0, 7.5, LAVENDER);
  art.FillCircle(16.0, 16.0, 7.0, VIOLET);
  art.FillCircle(16.0, 16.0, 5.5, INK);
  art.FillCircle(16.0, 16.0, 3.5, MAGENTA_DARK);
  art.FillCircle(16.0, 16.0, 2.0, PINK);
  art.Outline(INK, true);
  image.Blit(art, 0, 64, 1);
}

// Three particles at (0/16/32, 96, 16, 16): a four-point spark, a shard and
// a chunk of alien, each turning as it flies.
void draw_particles(Canvas& image) {
  Canvas spark(8, 8, KEY);
  spark.FillRect(3, 0, 2, 8, ACID);
  spark.FillRect(0, 3, 8, 2, ACID);
  spark.FillRect(2, 2, 4, 4, CREAM);
  spark.FillRect(3, 3, 2, 2, WHITE);
  image.Blit(spark, 0, 96, 2);

  Canvas shard(8, 8, KEY);
  for (int y = 0; y < 7; ++y) shard.FillRect(1, y + 1, y + 1, 1, y < 3 ? CREAM : ORANGE);
  shard.Outline(INK, false);
  image.Blit(shard, 16, 96, 2);

  Canvas chunk(8, 8, KEY);
  chunk.FillRect(2, 1, 4, 6, MAGENTA);
  chunk.FillRect(1, 2, 6, 4, MAGENTA);
  chunk.FillRect(2, 2, 2, 2, PINK);
  chunk.FillRect(4, 4, 2, 2, MAGENTA_DARK);
  image.Blit(chunk, 32, 96, 2);
}

}  // namespace

Canvas MakeParts() {
  Canvas image(64, 128, KEY);
  draw_shot(image);
  draw_needle(image);
  draw_round(image);
  draw_orb(image);
  draw_maker(image);
  draw_particles(image);
  return image;
}

}  // namespace assetgen
