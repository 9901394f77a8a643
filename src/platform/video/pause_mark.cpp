// The PAUSED mark: a framed dark box with the word in the layer's pixel
// font, and under it the line that names the settings menu's controls;
// and the layer's other lines over the picture.
#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/video/held_picture.h"
#include "platform/video/pixel_text.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::draw_text;
using luna_internal::fill_rect;
using luna_internal::GLYPH_HEIGHT;
using luna_internal::text_width;
using luna_internal::video_state;

constexpr char WORD[] = "PAUSED";
constexpr char MENU_LINE[] = "F2 OR BACK: SETTINGS";

// One font pixel is a square of this many screen pixels.
constexpr int SCALE = 6;
constexpr int LINE_SCALE = 2;
constexpr int TEXT_HEIGHT = GLYPH_HEIGHT * SCALE;
constexpr int PADDING_X = 20;
constexpr int PADDING_Y = 16;
constexpr int FRAME = 3;
constexpr int LINE_GAP = 12;
constexpr int LINE_PADDING = 6;

// The player's side of the palette: cyan frame, white letters, deep blue.
constexpr unsigned long FRAME_COLOR = 0xFF40E0FF;
constexpr unsigned long BOX_COLOR = 0xFF081030;
constexpr unsigned long LETTER_COLOR = 0xFFFFFFFF;

// Where the foot line and the notice stand.
constexpr long FOOT_MARGIN = 10;
constexpr long NOTICE_TOP = 16;

// A line on a dark band, so that it reads over any picture.
void draw_line_on_band(const std::string& line, long middle, long top) {
  const long width = text_width(line, LINE_SCALE);
  fill_rect(middle - width / 2 - LINE_PADDING, top - LINE_PADDING, width + 2 * LINE_PADDING,
            GLYPH_HEIGHT * LINE_SCALE + 2 * LINE_PADDING, BOX_COLOR);
  draw_text(line, middle - width / 2, top, LINE_SCALE, FRAME_COLOR);
}

}  // namespace

namespace luna_internal {

void draw_pause_mark() {
  const long box_width = text_width(WORD, SCALE) + 2 * (PADDING_X + FRAME);
  const long box_height = TEXT_HEIGHT + 2 * (PADDING_Y + FRAME);
  const long left = (layer_settings.screen_width - box_width) / 2;
  const long top = (layer_settings.screen_height - box_height) / 2;
  fill_rect(left, top, box_width, box_height, FRAME_COLOR);
  fill_rect(left + FRAME, top + FRAME, box_width - 2 * FRAME, box_height - 2 * FRAME, BOX_COLOR);
  draw_text(WORD, left + FRAME + PADDING_X, top + FRAME + PADDING_Y, SCALE, LETTER_COLOR);
  draw_line_on_band(MENU_LINE, layer_settings.screen_width / 2, top + box_height + LINE_GAP);
}

void draw_layer_lines() {
  if (!video_state.foot_line.empty()) {
    draw_line_on_band(video_state.foot_line, layer_settings.screen_width / 2,
                      layer_settings.screen_height - FOOT_MARGIN - GLYPH_HEIGHT * LINE_SCALE);
  }
  if (video_state.notice_presents > 0 && !video_state.notice.empty())
    draw_line_on_band(video_state.notice, layer_settings.screen_width / 2, NOTICE_TOP);
}

}  // namespace luna_internal
