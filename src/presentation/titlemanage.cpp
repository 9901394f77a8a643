#include "presentation/titlemanage.h"

#include "shell/pad.h"

namespace {

// One piece of the title image as Init places it (left-top corner).
struct TitlePiece {
  float x, y;
  int width, height;
  int src_x, src_y, src_w, src_h;
  int z;
  uint8_t visible;
};

constexpr TitlePiece TITLE_PIECES[TitleManage::ITEM_COUNT] = {
    {0, 0, 640, 480, 0, 384, 128, 128, 50, 1},      // backdrop, stretched over the screen
    {16, -64, 320, 64, 0, 0, 320, 64, 49, 1},       // logo, just above the screen
    {640, 80, 352, 416, 160, 64, 352, 416, 48, 1},  // picture, just right of it
    {32, 80, 192, 32, 320, 0, 192, 32, 47, 0},      // caption
    {64, 320, 160, 32, 0, 64, 160, 32, 46, 0},      // prompt
};

constexpr int SLIDE_FRAMES = 90;
constexpr double LOGO_END_Y = 16.0;
constexpr double LOGO_TRAVEL = 80.0;
constexpr double PICTURE_END_X = 288.0;
constexpr double PICTURE_TRAVEL = 352.0;
constexpr int PROMPT_HALF_PERIOD = 30;
// Set on the press; the press frame's own count step makes it 91, which
// hides the prompt (91 / 30 is odd), and the fast blink then counts 91
// down to 1.
constexpr int ACKNOWLEDGE_FRAMES = 90;
constexpr int FAST_BLINK_HALF_PERIOD = 3;
// The start button: fire, or a pad's Start.
constexpr unsigned long START_BUTTONS = PAD_A | PAD_START;

uint8_t is_even(int value) {
  return value % 2 == 0 ? 1 : 0;
}

}  // namespace

TitleManage::TitleManage() : sprite(-1), items{}, state(TITLE_SETUP), timer(0), start_flag(0) {
  for (SpriteItem*& item : items) item = new SpriteItem();
}

TitleManage::~TitleManage() {
  for (SpriteItem* item : items) delete item;
}

void TitleManage::SetLunaSprite(LSPRITE sprite_handle) {
  sprite = sprite_handle;
  for (SpriteItem* item : items) item->SetLunaSprite(sprite_handle);
}

void TitleManage::Init() {
  state = TITLE_SETUP;
  timer = 0;
  for (int i = 0; i < ITEM_COUNT; ++i) {
    const TitlePiece& piece = TITLE_PIECES[i];
    SpriteItem& item = *items[i];
    item.x = piece.x;
    item.y = piece.y;
    item.width = piece.width;
    item.height = piece.height;
    item.z = piece.z;
    item.alpha = 1.0f;
    item.src_x = piece.src_x;
    item.src_y = piece.src_y;
    item.src_w = piece.src_w;
    item.src_h = piece.src_h;
    item.rot_x = 0.0f;
    item.rot_y = 0.0f;
    item.rot_z = 0.0f;
    item.centered = 0;
    item.active = 1;
    item.visible = piece.visible;
  }
}

bool TitleManage::Tick(unsigned long pressed) {
  start_flag = 0;
  bool running = true;
  switch (state) {
    case TITLE_SETUP:
      timer = SLIDE_FRAMES;
      state = TITLE_SLIDE_IN;
      break;
    case TITLE_SLIDE_IN:
      slide_in(pressed);
      break;
    case TITLE_SETTLE:
      settle();
      break;
    case TITLE_WAITING:
      wait_for_start(pressed);
      break;
    case TITLE_ACKNOWLEDGE:
      running = acknowledge();
      break;
    default:
      break;
  }
  return running;
}

bool TitleManage::Start() {
  return start_flag != 0;
}

int TitleManage::Display() {
  for (SpriteItem* item : items) item->Display();
  return 1;
}

void TitleManage::slide_in(unsigned long pressed) {
  // A press cuts the slide short, but this frame still moves one step;
  // the settle frame snaps both pieces to their end.
  if (pressed & START_BUTTONS) state = TITLE_SETTLE;
  items[LOGO_ITEM]->y = static_cast<float>(LOGO_END_Y - timer * LOGO_TRAVEL / SLIDE_FRAMES);
  items[PICTURE_ITEM]->x =
      static_cast<float>(timer * PICTURE_TRAVEL / SLIDE_FRAMES + PICTURE_END_X);
  timer -= 1;
  if (timer == 0) state = TITLE_SETTLE;
}

void TitleManage::settle() {
  items[LOGO_ITEM]->y = static_cast<float>(LOGO_END_Y);
  items[PICTURE_ITEM]->x = static_cast<float>(PICTURE_END_X);
  items[CAPTION_ITEM]->visible = 1;
  items[PROMPT_ITEM]->visible = 1;
  timer = 0;
  state = TITLE_WAITING;
}

void TitleManage::wait_for_start(unsigned long pressed) {
  if (pressed & START_BUTTONS) {
    start_flag = 1;
    timer = ACKNOWLEDGE_FRAMES;
    state = TITLE_ACKNOWLEDGE;
  }
  timer += 1;
  items[PROMPT_ITEM]->visible = is_even(timer / PROMPT_HALF_PERIOD);
}

bool TitleManage::acknowledge() {
  const int t = timer;
  items[PROMPT_ITEM]->visible = is_even(t / FAST_BLINK_HALF_PERIOD);
  timer = t - 1;
  if (t != 1) return true;
  state = TITLE_FINISHED;
  return false;
}
