// The settings menu as the layer draws it over the held picture: a framed
// box of rows, the chosen one marked, and the controls named at its foot.
#include "platform/base/settings.h"
#include "platform/run/player_settings_state.h"
#include "platform/run/settings_menu.h"
#include "platform/video/pixel_text.h"

namespace {

using luna_internal::draw_text;
using luna_internal::fill_rect;
using luna_internal::GLYPH_HEIGHT;
using luna_internal::settings_menu_state;

constexpr int SCALE = 2;
constexpr long ROW_HEIGHT = 20;
constexpr long BOX_WIDTH = 520;
constexpr long PADDING = 14;
constexpr long FRAME = 3;
constexpr long VALUE_COLUMN = 290;
// The title, the rows, a gap and two lines at the foot.
constexpr long BOX_HEIGHT = 2 * PADDING + (luna_internal::ROW_COUNT + 4) * ROW_HEIGHT;

// The PAUSED mark's palette: cyan frame, white letters, deep blue; the
// chosen row in the player's yellow.
constexpr unsigned long FRAME_COLOR = 0xFF40E0FF;
constexpr unsigned long BOX_COLOR = 0xFF081030;
constexpr unsigned long LETTER_COLOR = 0xFFFFFFFF;
constexpr unsigned long CHOSEN_COLOR = 0xFFFFE040;
constexpr unsigned long CHOSEN_BAND_COLOR = 0xFF203060;

std::string foot_text() {
  if (settings_menu_state.capturing) return "PRESS THE KEY OR BUTTON - ESCAPE: KEEP IT";
  if (!settings_menu_state.notice.empty()) return settings_menu_state.notice;
  return "UP/DOWN: CHOOSE  LEFT/RIGHT: CHANGE  FIRE: SET";
}

}  // namespace

namespace luna_internal {

void draw_settings_menu() {
  const long left = (layer_settings.screen_width - BOX_WIDTH) / 2;
  const long top = (layer_settings.screen_height - BOX_HEIGHT) / 2;
  fill_rect(left, top, BOX_WIDTH, BOX_HEIGHT, FRAME_COLOR);
  fill_rect(left + FRAME, top + FRAME, BOX_WIDTH - 2 * FRAME, BOX_HEIGHT - 2 * FRAME, BOX_COLOR);
  const long text_left = left + PADDING;
  long y = top + PADDING;
  draw_text("SETTINGS", text_left, y, SCALE, FRAME_COLOR);
  y += ROW_HEIGHT + ROW_HEIGHT / 2;
  const PlayerSettings& settings = player_settings_state.current;
  for (int row = 0; row < ROW_COUNT; ++row, y += ROW_HEIGHT) {
    const bool chosen = row == settings_menu_state.row;
    if (chosen)
      fill_rect(left + FRAME, y - 3, BOX_WIDTH - 2 * FRAME, GLYPH_HEIGHT * SCALE + 6,
                CHOSEN_BAND_COLOR);
    const unsigned long color = chosen ? CHOSEN_COLOR : LETTER_COLOR;
    draw_text(menu_row_name(row), text_left, y, SCALE, color);
    const std::string value = menu_row_value(settings, row);
    if (!value.empty()) draw_text("< " + value + " >", left + VALUE_COLUMN, y, SCALE, color);
  }
  y += ROW_HEIGHT / 2;
  draw_text(foot_text(), text_left, y, SCALE, FRAME_COLOR);
  draw_text("ESCAPE, F2 OR BACK: CLOSE", text_left, y + ROW_HEIGHT, SCALE, FRAME_COLOR);
}

}  // namespace luna_internal
