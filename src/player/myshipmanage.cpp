#include "player/myshipmanage.h"

#include "shell/pad.h"

namespace {

constexpr float SHIP_STEP = 4.0f;
constexpr float SHIP_LEFT_LIMIT = 24.0f;
constexpr float SHIP_RIGHT_LIMIT = 424.0f;
// The row the ship's centre sits on is derived from this bottom line.
constexpr int32_t SHIP_BASE_LINE = 472;

}  // namespace

MyShipManage::MyShipManage() = default;

MyShipManage::~MyShipManage() = default;

void MyShipManage::Init() {
  width = 32;
  height = 48;
  z = 10;
  alpha = 1.0f;
  src_x = 0;
  src_y = 48;
  src_w = 32;
  src_h = 48;
  centered = 1;
  active = 1;
  visible = 1;
  SetHitSize(1.0f);
  SetGrazeSize(4.0f);
  hit_enable = 1;
  graze_enable = 1;
  x = 224.0f;
  // Halved in integers, as the ship's row has always been placed.
  y = static_cast<float>(SHIP_BASE_LINE - height / 2);
}

bool MyShipManage::Tick(unsigned long held, unsigned long /*pressed*/) {
  const bool left = (held & PAD_LEFT) != 0;
  const bool right = (held & PAD_RIGHT) != 0;
  if (left && right) return true;
  // The limits are tested before the step, so the ship stops exactly on
  // them when it starts on a multiple of the step.
  if (left) {
    if (x > SHIP_LEFT_LIMIT) x -= SHIP_STEP;
  } else if (right) {
    if (x < SHIP_RIGHT_LIMIT) x += SHIP_STEP;
  }
  return true;
}
