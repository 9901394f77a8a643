#include "presentation/backgroundmanage.h"

namespace {

constexpr float PLAYFIELD_CENTRE_X = 224.0f;
constexpr float PLAYFIELD_CENTRE_Y = 240.0f;
constexpr int PLAYFIELD_WIDTH = 448;
constexpr int PLAYFIELD_HEIGHT = 480;
// Its inscribed circle outreaches the playfield corners at every angle.
constexpr int OVERLAY_SIZE = 700;
constexpr int TEXTURE_REGION = 256;
constexpr int BASE_Z = 100;
constexpr int OVERLAY_Z = 101;
constexpr int OVERLAY_TURN = 100;  // angle units per frame
constexpr int FULL_TURN = 65536;
constexpr double FADE_STEP = 0.01;  // opacity per frame

void set_up(SpriteItem& item, int width, int height, int src_x, int z, float alpha) {
  item.x = PLAYFIELD_CENTRE_X;
  item.y = PLAYFIELD_CENTRE_Y;
  item.width = width;
  item.height = height;
  item.z = z;
  item.alpha = alpha;
  item.src_x = src_x;
  item.src_y = 0;
  item.src_w = TEXTURE_REGION;
  item.src_h = TEXTURE_REGION;
  item.rot_x = 0.0f;
  item.rot_y = 0.0f;
  item.rot_z = 0.0f;
  item.centered = 1;
  item.active = 1;
  item.visible = 1;
}

}  // namespace

BackGroundManage::BackGroundManage() : blend(0.0f), sprite(-1), items{} {
  for (SpriteItem*& item : items) item = new SpriteItem();
}

BackGroundManage::~BackGroundManage() {
  for (SpriteItem* item : items) delete item;
}

void BackGroundManage::SetLunaSprite(LSPRITE sprite_handle) {
  sprite = sprite_handle;
  for (SpriteItem* item : items) item->SetLunaSprite(sprite_handle);
}

void BackGroundManage::Init() {
  // The base picture stretches one 256-texel square over the playfield.
  set_up(*items[BASE_ITEM], PLAYFIELD_WIDTH, PLAYFIELD_HEIGHT, 0, BASE_Z, 1.0f);
  set_up(*items[OVERLAY_ITEM], OVERLAY_SIZE, OVERLAY_SIZE, TEXTURE_REGION, OVERLAY_Z, 0.0f);
}

void BackGroundManage::SetBlend(float target) {
  blend = target;
}

int BackGroundManage::Tick() {
  SpriteItem& overlay = *items[OVERLAY_ITEM];
  // A truncating remainder, so the angle wraps 65600 to 64 rather than
  // landing on a whole number of turns.
  const int angle = (static_cast<int>(overlay.rot_z) + OVERLAY_TURN) % FULL_TURN;
  overlay.rot_z = static_cast<float>(angle);
  // Equal counts as "not below": the opacity then swings one step around
  // its target instead of resting on it.
  const double step = blend > overlay.alpha ? FADE_STEP : -FADE_STEP;
  overlay.alpha = static_cast<float>(static_cast<double>(overlay.alpha) + step);
  return 1;
}

int BackGroundManage::Display() {
  items[BASE_ITEM]->Display();
  items[OVERLAY_ITEM]->Display();
  return 1;
}
