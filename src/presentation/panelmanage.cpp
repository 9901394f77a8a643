#include "presentation/panelmanage.h"

namespace {

// One fixed picture of the panel image: where it goes and where it comes from.
struct PanelPicture {
  int item;
  float x, y;
  int width, height;
  int src_x, src_y, src_w, src_h;
  uint8_t centered;
};

constexpr PanelPicture PANEL_PICTURE = {0, 448, 0, 192, 480, 320, 0, 192, 480, 0};
constexpr PanelPicture SCORE_LABEL = {1, 480, 64, 64, 16, 0, 16, 64, 16, 0};
constexpr PanelPicture HIGH_SCORE_LABEL = {10, 480, 124, 80, 16, 0, 32, 80, 16, 0};
constexpr PanelPicture GRAZE_LABEL = {20, 480, 184, 64, 16, 0, 48, 64, 16, 0};
constexpr PanelPicture STAGE_LABEL = {30, 480, 244, 64, 16, 0, 64, 64, 16, 0};
// The banner is centred on the playfield rather than placed by its corner.
constexpr PanelPicture GAME_OVER_BANNER = {38, 224, 240, 176, 32, 0, 80, 176, 32, 1};

constexpr int PICTURE_Z = 5;
constexpr int DIGIT_Z = 6;
constexpr int GLYPH_SIZE = 16;

constexpr int SCORE_DIGITS = 8;
constexpr int SCORE_FIRST_ITEM = 2;
constexpr int HIGH_SCORE_FIRST_ITEM = 11;
constexpr int COUNT_DIGITS = 6;
constexpr int GRAZE_FIRST_ITEM = 21;
constexpr int STAGE_FIRST_ITEM = 31;
constexpr int NUMBERS_X = 480;
constexpr int SCORE_Y = 82;
constexpr int HIGH_SCORE_Y = 142;
constexpr int GRAZE_Y = 202;
constexpr int STAGE_Y = 262;

// Enough for every decimal digit of a 32-bit value.
constexpr int MAX_DIGITS = 10;

// Sets every field of an item for an unrotated, opaque picture.
void place(SpriteItem& item, float x, float y, int width, int height, int z) {
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.z = z;
  item.alpha = 1.0f;
  item.rot_x = 0.0f;
  item.rot_y = 0.0f;
  item.rot_z = 0.0f;
}

void show_picture(SpriteItem (&items)[PanelManage::ITEM_COUNT], const PanelPicture& picture,
                  bool visible) {
  SpriteItem& item = items[picture.item];
  place(item, picture.x, picture.y, picture.width, picture.height, PICTURE_Z);
  item.src_x = picture.src_x;
  item.src_y = picture.src_y;
  item.src_w = picture.src_w;
  item.src_h = picture.src_h;
  item.centered = picture.centered;
  item.active = 1;
  item.visible = visible ? 1 : 0;
}

int clamp_digits(int digits) {
  if (digits < 0) return 0;
  return digits > MAX_DIGITS ? MAX_DIGITS : digits;
}

// The remainder of a negative value is negative; its glyph is taken from
// the digit's magnitude so no item ever points left of the glyph row.
int last_digit(int value) {
  const int d = value % 10;
  return d < 0 ? -d : d;
}

}  // namespace

PanelManage::PanelManage()
    : sprite(-1), score(0), high_score(0), graze(0), stage(0), game_over(0) {}

PanelManage::~PanelManage() = default;

void PanelManage::SetLunaSprite(LSPRITE sprite_handle) {
  sprite = sprite_handle;
  for (SpriteItem& item : items) item.SetLunaSprite(sprite_handle);
}

void PanelManage::SetScore(int value) {
  score = value;
}
void PanelManage::SetHighScore(int value) {
  high_score = value;
}
void PanelManage::SetGraze(int value) {
  graze = value;
}
void PanelManage::SetStage(int value) {
  stage = value;
}
void PanelManage::SetGameOver(bool shown) {
  game_over = shown ? 1 : 0;
}

int PanelManage::Tick() {
  show_picture(items, PANEL_PICTURE, true);
  show_picture(items, SCORE_LABEL, true);
  dec_display_fill(score, SCORE_DIGITS, SCORE_FIRST_ITEM, NUMBERS_X, SCORE_Y);
  show_picture(items, HIGH_SCORE_LABEL, true);
  dec_display_fill(high_score, SCORE_DIGITS, HIGH_SCORE_FIRST_ITEM, NUMBERS_X, HIGH_SCORE_Y);
  show_picture(items, GRAZE_LABEL, true);
  dec_display(graze, COUNT_DIGITS, GRAZE_FIRST_ITEM, NUMBERS_X, GRAZE_Y);
  show_picture(items, STAGE_LABEL, true);
  dec_display(stage, COUNT_DIGITS, STAGE_FIRST_ITEM, NUMBERS_X, STAGE_Y);
  show_picture(items, GAME_OVER_BANNER, game_over == 1);
  return 1;
}

void PanelManage::Display() {
  for (SpriteItem& item : items) item.Display();
}

void PanelManage::show_digit(int index, int digit, int x, int y) {
  SpriteItem& item = items[index];
  place(item, static_cast<float>(x), static_cast<float>(y), GLYPH_SIZE, GLYPH_SIZE, DIGIT_Z);
  item.src_x = GLYPH_SIZE * digit;
  item.src_y = 0;
  item.src_w = GLYPH_SIZE;
  item.src_h = GLYPH_SIZE;
  item.centered = 0;
  item.active = 1;
  item.visible = 1;
}

void PanelManage::dec_display_fill(int value, int digits, int first_item, int x, int y) {
  const int count = clamp_digits(digits);
  for (int k = 0; k < count; ++k) {
    show_digit(first_item + k, last_digit(value), x + GLYPH_SIZE * (count - 1 - k), y);
    value /= 10;
  }
}

void PanelManage::dec_display(int value, int digits, int first_item, int x, int y) {
  const int count = clamp_digits(digits);
  int digit_list[MAX_DIGITS];  // most significant first
  for (int k = count - 1; k >= 0; --k) {
    digit_list[k] = last_digit(value);
    value /= 10;
  }
  for (int k = 0; k < count; ++k) {
    items[first_item + k].active = 0;
    items[first_item + k].visible = 0;
  }
  int shown = 0;
  for (int k = 0; k < count; ++k) {
    // Leading zeros are skipped, but the ones digit always shows so that
    // a value of 0 still draws one glyph.
    const bool is_ones = k == count - 1;
    if (shown == 0 && digit_list[k] == 0 && !is_ones) continue;
    show_digit(first_item + shown, digit_list[k], x + GLYPH_SIZE * shown, y);
    ++shown;
  }
}
