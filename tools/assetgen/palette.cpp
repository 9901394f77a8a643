/*
 * Channels are blended or scaled as doubles, clamped to 0..255 and rounded, then packed by Rgb
 * into a word with full alpha, whatever alpha the inputs had.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

int clamp_channel(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

Argb Rgb(int r, int g, int b) {
  const auto ch = [](int v) { return static_cast<Argb>(std::clamp(v, 0, 255)); };
  return 0xFF000000u | (ch(r) << 16) | (ch(g) << 8) | ch(b);
}

// Halfway from 0 to 255 is 127.5, stored as 128.
Argb Mix(Argb a, Argb b, double t) {
  const auto lerp = [t](int x, int y) { return clamp_channel(x + (y - x) * t); };
  return Rgb(lerp(Red(a), Red(b)), lerp(Green(a), Green(b)), lerp(Blue(a), Blue(b)));
}

Argb Shade(Argb c, double f) {
  return Rgb(clamp_channel(Red(c) * f), clamp_channel(Green(c) * f), clamp_channel(Blue(c) * f));
}

}  // namespace assetgen
