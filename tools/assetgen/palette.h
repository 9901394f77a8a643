// The shared palette of every picture (ARGB words, all opaque), and the two
// key colours that stand for "transparent".
#pragma once

#include <cstdint>

namespace assetgen {

using Argb = uint32_t;

constexpr Argb KEY_GREEN = 0xFF00FF00;
constexpr Argb KEY_GREY = 0xFF333333;

// Outlines: near black with a violet tint, never a key colour.
constexpr Argb INK = 0xFF0C0A1C;
constexpr Argb INK_BLUE = 0xFF0A1230;

// Player side.
constexpr Argb WHITE = 0xFFFFFFFF;
constexpr Argb ICE = 0xFFB8F4FF;
constexpr Argb CYAN = 0xFF2EE6F6;
constexpr Argb CYAN_DARK = 0xFF1486B8;
constexpr Argb BLUE = 0xFF3056DC;
constexpr Argb NAVY = 0xFF1C2676;

// Enemy side.
constexpr Argb MAGENTA = 0xFFEE44D6;
constexpr Argb MAGENTA_DARK = 0xFF8C1E8A;
constexpr Argb PINK = 0xFFFFA8F0;
constexpr Argb RED = 0xFFF2324A;
constexpr Argb RED_DARK = 0xFF961A34;
constexpr Argb ORANGE = 0xFFFF8C1E;
constexpr Argb ACID = 0xFFDCF23A;
constexpr Argb CREAM = 0xFFFFF6B0;

// Neutral glow and the night sky.
constexpr Argb VIOLET = 0xFF9C50FF;
constexpr Argb VIOLET_DARK = 0xFF4C2494;
constexpr Argb LAVENDER = 0xFFD6B8FF;
constexpr Argb SKY_BLACK = 0xFF05040F;
constexpr Argb SKY_DEEP = 0xFF0C1234;
constexpr Argb SKY_INDIGO = 0xFF1E1656;
constexpr Argb STEEL = 0xFF3C4268;
constexpr Argb STEEL_DARK = 0xFF1A1D38;
constexpr Argb STEEL_LIGHT = 0xFF7882B4;

// Channel helpers.
constexpr int Red(Argb c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int Green(Argb c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(Argb c) {
  return static_cast<int>(c & 0xFF);
}
Argb Rgb(int r, int g, int b);
// Linear mix of two colours, t from 0 (a) to 1 (b).
Argb Mix(Argb a, Argb b, double t);
// Each channel scaled by `f` (0 = black, 1 = unchanged).
Argb Shade(Argb c, double f);

}  // namespace assetgen
