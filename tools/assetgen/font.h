// The game's own pixel font: 5 x 7 capitals, digits and a few signs, drawn
// at any integer scale with a vertical colour ramp, a drop shadow and a dark
// outline.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

constexpr int GLYPH_W = 5;
constexpr int GLYPH_H = 7;

struct TextStyle {
  int scale_x = 1;
  int scale_y = 1;
  // Texels between glyphs, before scaling.
  int spacing = 1;
  // Extra texels added to the right of every stroke (thickens thin scales).
  int bold = 0;
  // A ramp from the top row through the middle to the bottom row.
  Argb top = WHITE;
  Argb middle = WHITE;
  Argb bottom = WHITE;
  // An extruded shadow `depth` texels down and right (0: none).
  Argb shadow = INK;
  int depth = 1;
  Argb outline = INK;
};

// Width in texels of `text` drawn with `style`, outline included.
int TextWidth(const std::string& text, const TextStyle& style);
// Height in texels, outline and shadow included.
int TextHeight(const TextStyle& style);
// Draws `text` with its outline's top-left corner at (x, y).
void DrawText(Canvas& canvas, int x, int y, const std::string& text, const TextStyle& style);
// Draws `text` centred in the rectangle (x, y, w, h).
void DrawTextCentred(Canvas& canvas, int x, int y, int w, int h, const std::string& text,
                     const TextStyle& style);

}  // namespace assetgen
