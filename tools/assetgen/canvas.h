// A picture being drawn: ARGB texels over a key colour that stands for
// "transparent", with the few drawing operations the pictures need.
#pragma once

#include <string>
#include <vector>

#include "palette.h"

namespace assetgen {

constexpr double PI = 3.141592653589793;

class Canvas {
 public:
  // A canvas of w x h texels, all of them the key colour.
  Canvas(int w, int h, Argb key);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Argb Key() const { return key_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Argb Get(int x, int y) const { return texels_[index(x, y)]; }
  bool IsKey(int x, int y) const { return !Inside(x, y) || Get(x, y) == key_; }
  const std::vector<Argb>& Texels() const { return texels_; }

  // Paints one texel (outside the canvas: ignored); painting the key colour
  // makes it transparent again.
  void Set(int x, int y, Argb c);

  void FillRect(int x, int y, int w, int h, Argb c);
  // Texels whose centres lie inside the circle or ellipse.
  void FillCircle(double cx, double cy, double r, Argb c);
  void FillEllipse(double cx, double cy, double rx, double ry, Argb c);
  void Line(int x0, int y0, int x1, int y1, Argb c);
  // Draws over every texel of a rectangle with a colour chosen per texel
  // (the function gets canvas coordinates).
  template <typename PaintFn>
  void Paint(int x, int y, int w, int h, PaintFn&& paint) {
    for (int ty = y; ty < y + h; ++ty) {
      for (int tx = x; tx < x + w; ++tx) {
        Set(tx, ty, paint(tx, ty));
      }
    }
  }

  // Gives every shape a one-texel rim: each key texel that touches a drawn
  // texel (sideways, or also diagonally) becomes `ink`.
  void Outline(Argb ink, bool diagonal);
  // Copies the drawn texels of `src` to (dx, dy), each texel becoming a
  // scale x scale block; key texels of `src` leave the canvas unchanged.
  void Blit(const Canvas& src, int dx, int dy, int scale);

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_;
  int height_;
  Argb key_;
  std::vector<Argb> texels_;
};

// A sprite from rows of characters: '.' is transparent, every other
// character is looked up in `colours` (pairs of character and colour).
// With `mirror` each row is the left half and is completed symmetrically.
struct PaletteEntry {
  char symbol;
  Argb colour;
};
Canvas FromRows(const std::vector<std::string>& rows, const std::vector<PaletteEntry>& colours,
                Argb key, bool mirror);

// Writes the canvas as a PNG (the key texels stay opaque: the game's loader
// turns them transparent). False with a message on stderr on failure.
bool SavePng(const Canvas& canvas, const std::string& path);
// Writes the canvas as a PNG whose key texels are fully transparent, for
// files read by other programs than the game (the desktop icon).
bool SavePngWithAlpha(const Canvas& canvas, const std::string& path);

}  // namespace assetgen
