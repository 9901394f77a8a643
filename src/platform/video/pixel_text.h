// Words the layer draws itself (the PAUSED mark, the settings menu, the
// sound's notice): a small built-in 5x7 pixel font in capitals, digits and
// a few signs, each lit run of a glyph row one filled rectangle, drawn with
// Luna3D::Clear alone, so it needs no texture and looks the same on every
// renderer.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 7;

void fill_rect(long left, long top, long width, long height, unsigned long color);
// The width of `text` drawn with font pixels of `scale` screen pixels;
// letters stand one font pixel apart.
long text_width(const std::string& text, int scale);
// Small letters are drawn as capitals; a sign the font lacks as '?'.
void draw_text(const std::string& text, long left, long top, int scale, unsigned long color);

}  // namespace luna_internal
