/*
 * Turns strings into pictures from a table of 5 x 7 glyphs. DrawText sizes a layer with TextWidth
 * and TextHeight, stamps the shadow copies and then the letters on it, outlines the result and
 * blits it to the canvas. The measuring functions and the drawing share the same advance and
 * margins, so a change to one must be made in the other or the layer will cut the text off.
 */
#include "font.h"

#include <array>

namespace assetgen {

namespace {

// Each row string needs at least GLYPH_W characters, as draw_glyph indexes that many without
// checking the length.
struct Glyph {
  char symbol;
  std::array<const char*, GLYPH_H> rows;
};

// Each row is five columns; '#' is ink.
const Glyph glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Gives null for a character the table lacks, such as a lower-case letter; DrawText then draws
// nothing but still moves on by one advance, leaving a gap.
const Glyph* find_glyph(char c) {
  for (const Glyph& g : glyphs) {
    if (g.symbol == c) return &g;
  }
  return nullptr;
}

// The glyph's texels in the text colour, scaled, at (x, y).
void draw_glyph(Canvas& canvas, int x, int y, const Glyph& glyph, const TextStyle& style) {
  for (int gy = 0; gy < GLYPH_H; ++gy) {
    for (int gx = 0; gx < GLYPH_W; ++gx) {
      if (glyph.rows[static_cast<size_t>(gy)][gx] != '#') continue;
      for (int sy = 0; sy < style.scale_y; ++sy) {
        const int ty = gy * style.scale_y + sy;
        // Dividing by one less than the height makes the last row exactly 1. At scale_y 1 the rows
        // run from 0 to 6, so row 3 gives 0.5 and starts the lower half of the ramp at the middle
        // colour.
        const double t = static_cast<double>(ty) / (GLYPH_H * style.scale_y - 1);
        const Argb c = t < 0.5 ? Mix(style.top, style.middle, t * 2.0)
                               : Mix(style.middle, style.bottom, t * 2.0 - 1.0);
        // The bold texels stick out to the right of each block, which is why advance adds them
        // once per glyph, unscaled.
        canvas.FillRect(x + gx * style.scale_x, y + ty, style.scale_x + style.bold, 1, c);
      }
    }
  }
}

// The step from one glyph's left edge to the next: scale_x 2, spacing 1 and bold 1 give (5 + 1) *
// 2 + 1 = 13.
int advance(const TextStyle& style) {
  return (GLYPH_W + style.spacing) * style.scale_x + style.bold;
}

}  // namespace

int TextWidth(const std::string& text, const TextStyle& style) {
  if (text.empty()) return 0;
  const int n = static_cast<int>(text.size());
  // The last glyph has no gap after it, so one spacing comes off. Two letters in the default style
  // have 2 * 6 - 1 = 11 texels of ink, and with depth 1 and a rim texel on both sides the width is
  // 14.
  const int ink = n * advance(style) - style.spacing * style.scale_x;
  return ink + style.depth + 2;
}

int TextHeight(const TextStyle& style) {
  return GLYPH_H * style.scale_y + style.depth + 2;
}

void DrawText(Canvas& canvas, int x, int y, const std::string& text, const TextStyle& style) {
  // Drawn on its own layer first, so the outline hugs the letters and not
  // whatever lies beneath them on the canvas.
  Canvas layer(TextWidth(text, style), TextHeight(style), canvas.Key());
  // The same style with all three ramp colours set to the shadow's, so draw_glyph can draw the
  // copies as well.
  TextStyle shadow = style;
  shadow.top = shadow.middle = shadow.bottom = style.shadow;
  // The extrusion is laid from the deepest copy up, the letters last.
  for (int offset = style.depth; offset >= 0; --offset) {
    for (size_t i = 0; i < text.size(); ++i) {
      const Glyph* glyph = find_glyph(text[i]);
      if (glyph == nullptr) continue;
      // The 1 leaves room for the rim at the left, as the one in the y argument does at the top.
      const int gx = 1 + offset + static_cast<int>(i) * advance(style);
      draw_glyph(layer, gx, 1 + offset, *glyph, offset == 0 ? style : shadow);
    }
  }
  // Outlined only after the copies are down, so the rim goes round letters and shadow together. A
  // style colour equal to the canvas key would count as empty here and in the blit.
  layer.Outline(style.outline, false);
  canvas.Blit(layer, x, y, 1);
}

void DrawTextCentred(Canvas& canvas, int x, int y, int w, int h, const std::string& text,
                     const TextStyle& style) {
  // Halving drops an odd texel: text 10 high in a box of 15 gets 2 above and 3 below. Text larger
  // than the box gives a negative offset and spills over on both sides.
  DrawText(canvas, x + (w - TextWidth(text, style)) / 2, y + (h - TextHeight(style)) / 2, text,
           style);
}

}  // namespace assetgen
