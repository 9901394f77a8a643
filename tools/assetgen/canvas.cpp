/*
 * Draws into a grid of ARGB texels over a key colour. Each drawing operation ends in Set, which
 * drops texels outside the grid, so shapes may hang over an edge without being clipped first.
 * Outline and Blit ask IsKey what counts as drawn, so a texel painted in the key colour gets no
 * rim and is not copied.
 */
#include "canvas.h"

#include <cmath>
#include <cstdlib>

namespace assetgen {

Canvas::Canvas(int w, int h, Argb key)
    : width_(w), height_(h), key_(key), texels_(static_cast<size_t>(w * h), key) {}

void Canvas::Set(int x, int y, Argb c) {
  if (Inside(x, y)) texels_[index(x, y)] = c;
}

void Canvas::FillRect(int x, int y, int w, int h, Argb c) {
  Paint(x, y, w, h, [c](int, int) { return c; });
}

void Canvas::FillCircle(double cx, double cy, double r, Argb c) {
  FillEllipse(cx, cy, r, r, c);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Argb c) {
  const int x0 = static_cast<int>(std::floor(cx - rx));
  const int x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry));
  const int y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // The half measures from the texel's centre: a circle of radius 1 at (2, 2) fills columns 1
      // and 2, while column 3 gives 1.5 and stays out.
      const double nx = (x + 0.5 - cx) / rx;
      const double ny = (y + 0.5 - cy) / ry;
      if (nx * nx + ny * ny <= 1.0) Set(x, y, c);
    }
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Argb c) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    // Taken once, because the first step changes err before the second test. From (0, 0) to (3, 1)
    // this paints (0, 0), (1, 0), (2, 1) and (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::Outline(Argb ink, bool diagonal) {
  // Decide from a snapshot, so the new rim does not grow a second rim.
  const Canvas before = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Only key texels change, so a shape keeps its colours and grows outwards; where it meets
      // the canvas edge it gets no rim.
      if (!before.IsKey(x, y)) continue;
      bool touches = !before.IsKey(x - 1, y) || !before.IsKey(x + 1, y) ||
                     !before.IsKey(x, y - 1) || !before.IsKey(x, y + 1);
      if (diagonal) {
        touches = touches || !before.IsKey(x - 1, y - 1) || !before.IsKey(x + 1, y - 1) ||
                  !before.IsKey(x - 1, y + 1) || !before.IsKey(x + 1, y + 1);
      }
      if (touches) Set(x, y, ink);
    }
  }
}

void Canvas::Blit(const Canvas& src, int dx, int dy, int scale) {
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      if (src.IsKey(x, y)) continue;
      FillRect(dx + x * scale, dy + y * scale, scale, scale, src.Get(x, y));
    }
  }
}

Canvas FromRows(const std::vector<std::string>& rows, const std::vector<PaletteEntry>& colours,
                Argb key, bool mirror) {
  const int half = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int w = mirror ? half * 2 : half;
  Canvas canvas(w, static_cast<int>(rows.size()), key);
  for (int y = 0; y < canvas.Height(); ++y) {
    const std::string& row = rows[static_cast<size_t>(y)];
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      for (const PaletteEntry& entry : colours) {
        if (entry.symbol != row[static_cast<size_t>(x)]) continue;
        canvas.Set(x, y, entry.colour);
        // With rows of 3 characters w is 6, so column 0 also paints 5 and column 2 paints 3.
        if (mirror) canvas.Set(w - 1 - x, y, entry.colour);
      }
    }
  }
  return canvas;
}

}  // namespace assetgen
