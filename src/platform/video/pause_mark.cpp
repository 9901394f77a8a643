// The PAUSED mark: a framed dark box with the word in a small built-in
// pixel font, each lit run of a glyph row one filled rectangle. It is drawn
// only with Luna3D::Clear on rectangles, so it needs no texture and looks
// the same on every renderer.
#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/video/held_picture.h"

namespace {

constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 7;
// Each glyph row is five bits, the leftmost pixel in the highest bit.
struct Glyph {
  unsigned char rows[GLYPH_HEIGHT];
};
constexpr Glyph WORD[] = {
    {{0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},  // P
    {{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  // A
    {{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  // U
    {{0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  // S
    {{0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  // E
    {{0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},  // D
};
constexpr int LETTERS = static_cast<int>(sizeof(WORD) / sizeof(WORD[0]));

// One font pixel is a square of this many screen pixels; letters stand one
// font pixel apart.
constexpr int SCALE = 6;
constexpr int LETTER_STEP = (GLYPH_WIDTH + 1) * SCALE;
constexpr int TEXT_WIDTH = LETTERS * LETTER_STEP - SCALE;
constexpr int TEXT_HEIGHT = GLYPH_HEIGHT * SCALE;
constexpr int PADDING_X = 20;
constexpr int PADDING_Y = 16;
constexpr int FRAME = 3;
constexpr int BOX_WIDTH = TEXT_WIDTH + 2 * (PADDING_X + FRAME);
constexpr int BOX_HEIGHT = TEXT_HEIGHT + 2 * (PADDING_Y + FRAME);

// The player's side of the palette: cyan frame, white letters, deep blue.
constexpr unsigned long FRAME_COLOR = 0xFF40E0FF;
constexpr unsigned long BOX_COLOR = 0xFF081030;
constexpr unsigned long LETTER_COLOR = 0xFFFFFFFF;

void fill(long left, long top, long width, long height, unsigned long color) {
  tagRECT rect{left, top, left + width, top + height};
  Luna3D::Clear(CLEAR_TARGET, color, 1.0f, 0, &rect);
}

void draw_letter(const Glyph& glyph, long left, long top) {
  for (int row = 0; row < GLYPH_HEIGHT; ++row) {
    int column = 0;
    while (column < GLYPH_WIDTH) {
      const auto lit = [&glyph, row](int c) {
        return ((glyph.rows[row] >> (GLYPH_WIDTH - 1 - c)) & 1) != 0;
      };
      if (!lit(column)) {
        ++column;
        continue;
      }
      const int run_start = column;
      while (column < GLYPH_WIDTH && lit(column)) ++column;
      fill(left + run_start * SCALE, top + row * SCALE, (column - run_start) * SCALE, SCALE,
           LETTER_COLOR);
    }
  }
}

}  // namespace

namespace luna_internal {

void draw_pause_mark() {
  const long left = (layer_settings.screen_width - BOX_WIDTH) / 2;
  const long top = (layer_settings.screen_height - BOX_HEIGHT) / 2;
  fill(left, top, BOX_WIDTH, BOX_HEIGHT, FRAME_COLOR);
  fill(left + FRAME, top + FRAME, BOX_WIDTH - 2 * FRAME, BOX_HEIGHT - 2 * FRAME, BOX_COLOR);
  const long text_left = left + FRAME + PADDING_X;
  const long text_top = top + FRAME + PADDING_Y;
  for (int i = 0; i < LETTERS; ++i) draw_letter(WORD[i], text_left + i * LETTER_STEP, text_top);
}

}  // namespace luna_internal
