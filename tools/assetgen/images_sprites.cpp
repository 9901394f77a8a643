// The ship, the alien and the saucer: one band of 48 texels per picture,
// the band of row 1 being the one the game reads.
#include "images.h"
#include "sprites.h"

namespace assetgen {

namespace {

constexpr int ART_SCALE = 2;
constexpr int BAND_H = 48;

}  // namespace

Canvas MakeMyShip() {
  // Region (0, 48, 32, 48).
  Canvas image(32, 96, KEY_GREEN);
  image.Blit(ShipArt(KEY_GREEN), 0, BAND_H, ART_SCALE);
  return image;
}

Canvas MakeEnemy() {
  // Walk frames at (0, 48) and (32, 48), the burst at (64, 48), 32 x 48 each.
  Canvas image(96, 96, KEY_GREEN);
  image.Blit(AlienArt(0, KEY_GREEN), 0, BAND_H, ART_SCALE);
  image.Blit(AlienArt(1, KEY_GREEN), 32, BAND_H, ART_SCALE);
  image.Blit(AlienBurstArt(KEY_GREEN), 64, BAND_H, ART_SCALE);
  return image;
}

Canvas MakeBonus() {
  // Two light frames at (0, 48) and (48, 48), 48 x 48 each.
  Canvas image(96, 96, KEY_GREEN);
  image.Blit(SaucerArt(0, KEY_GREEN), 0, BAND_H, ART_SCALE);
  image.Blit(SaucerArt(1, KEY_GREEN), 48, BAND_H, ART_SCALE);
  return image;
}

}  // namespace assetgen
