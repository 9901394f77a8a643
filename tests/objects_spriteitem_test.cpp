// What a sprite item queues: the call it chooses, its destination, colour
// and angles, read back from the batch.
#include <gtest/gtest.h>

#include <vector>

#include "objects/spriteitem.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

using Quad = LunaTest::QuadRecord;

class SpriteItemDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    ASSERT_TRUE(Luna::Start());
    batch = LunaSprite::Create(6 * 64, PRIMITIVE_SCREEN_TEXTURED, false);
    ASSERT_NE(batch, INVALID_HANDLE);
    LunaTest::RecordQuads(true);
    item.SetLunaSprite(batch);
    item.x = 100.0f;
    item.y = 50.0f;
    item.width = 16;
    item.height = 8;
    item.z = 12;
    item.src_x = 32;
    item.src_y = 48;
    item.src_w = 16;
    item.src_h = 8;
    item.centered = 1;
    item.active = 1;
    item.visible = 1;
  }
  void TearDown() override {
    LunaTest::RecordQuads(false);
    LunaSprite::Release(batch);
    Luna::End();
    LunaTest::Shutdown();
  }

  // Displays the item into a freshly emptied batch and returns what it queued.
  std::vector<Quad> display(int expected_result = 1) {
    LunaSprite::ResetBuffer(batch);
    EXPECT_EQ(item.Display(), expected_result);
    return LunaTest::QueuedQuads(batch);
  }

  // Displays the item and returns its one quad.
  Quad one_quad() {
    const std::vector<Quad> quads = display();
    EXPECT_EQ(quads.size(), 1u);
    return quads.empty() ? Quad{} : quads.front();
  }

  LSPRITE batch = INVALID_HANDLE;
  SpriteItem item;
};

void expect_rect(const LUNARECT& r, float x, float y, float w, float h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.w, w);
  EXPECT_EQ(r.h, h);
}

// A new item draws nothing, even given a batch, until it is switched on;
// then it takes (x, y) as its corner and is fully opaque.
TEST_F(SpriteItemDisplay, ConstructedItemDrawsNothingUntilSwitchedOn) {
  SpriteItem fresh;
  EXPECT_EQ(fresh.Display(), 0);
  fresh.SetLunaSprite(batch);
  fresh.x = 30.0f;
  fresh.y = 20.0f;
  fresh.width = 4;
  fresh.height = 6;
  LunaSprite::ResetBuffer(batch);
  fresh.Display();
  EXPECT_TRUE(LunaTest::QueuedQuads(batch).empty());
  fresh.active = 1;
  fresh.visible = 1;
  EXPECT_EQ(fresh.Display(), 1);
  ASSERT_EQ(LunaTest::QueuedQuads(batch).size(), 1u);
  const Quad q = LunaTest::QueuedQuads(batch).front();
  EXPECT_EQ(q.call, Quad::SQUARE);
  expect_rect(q.dst, 30.0f, 20.0f, 4.0f, 6.0f);
  EXPECT_EQ(q.color, 0xFFFFFFFFul);
}

// Only exactly 1 means centred; 0 and 2 both take (x, y) as the corner.
TEST_F(SpriteItemDisplay, DestinationFollowsTheCentredFlag) {
  const struct {
    uint8_t centered;
    float left, top;
  } cases[] = {{1, 92.0f, 46.0f}, {0, 100.0f, 50.0f}, {2, 100.0f, 50.0f}, {255, 100.0f, 50.0f}};
  for (const auto& c : cases) {
    item.centered = c.centered;
    const Quad q = one_quad();
    EXPECT_EQ(q.call, Quad::SQUARE);
    expect_rect(q.dst, c.left, c.top, 16.0f, 8.0f);
    expect_rect(q.src, 32.0f, 48.0f, 16.0f, 8.0f);
    EXPECT_EQ(q.z, 12.0f);
  }
}

TEST_F(SpriteItemDisplay, OddSizeGivesAHalfPixelEdge) {
  item.width = 15;
  item.height = 9;
  expect_rect(one_quad().dst, 92.5f, 45.5f, 15.0f, 9.0f);
}

TEST_F(SpriteItemDisplay, ColourIsWhiteWithTheClampedOpacity) {
  const struct {
    float alpha;
    unsigned long colour;
  } cases[] = {
      {1.7f, 0xFFFFFFFFul}, {1.0f, 0xFFFFFFFFul},  {0.999f, 0xFEFFFFFFul}, {0.5f, 0x7FFFFFFFul},
      {0.0f, 0x00FFFFFFul}, {-0.3f, 0x00FFFFFFul}, {0.004f, 0x01FFFFFFul},
  };
  for (const auto& c : cases) {
    item.alpha = c.alpha;
    EXPECT_EQ(one_quad().color, c.colour) << c.alpha;
  }
}

// The call is chosen by exact comparison with 0: any rotation, even one
// that truncates to angle 0, takes the rotating call.
TEST_F(SpriteItemDisplay, SmallRotationStillTakesTheRotatingCall) {
  item.rot_z = 0.4f;
  const Quad q = one_quad();
  EXPECT_EQ(q.call, Quad::ROTATE);
  EXPECT_EQ(q.angle_z & 0xFFFFu, 0u);
  expect_rect(q.dst, 92.0f, 46.0f, 16.0f, 8.0f);
  EXPECT_EQ(q.color, 0xFFFFFFFFul);
}

// Angles are truncated towards zero; a negative one arrives as its low 16
// bits (a quarter turn anticlockwise is 49152).
TEST_F(SpriteItemDisplay, RotationAnglesAreTruncatedTowardsZero) {
  const struct {
    float rot_z;
    unsigned long low_bits;
  } cases[] = {
      {-16384.0f, 49152u}, {16384.9f, 16384u}, {-0.7f, 0u}, {-1.5f, 65535u}, {100.2f, 100u}};
  for (const auto& c : cases) {
    item.rot_z = c.rot_z;
    const Quad q = one_quad();
    EXPECT_EQ(q.call, Quad::ROTATE) << c.rot_z;
    EXPECT_EQ(q.angle_z & 0xFFFFu, c.low_bits) << c.rot_z;
  }
}

TEST_F(SpriteItemDisplay, AnyTiltTakesTheThreeAxisCall) {
  const struct {
    float rot_x, rot_y, rot_z;
    unsigned long ax, ay, az;
  } cases[] = {
      {100.0f, 0.0f, 0.0f, 100u, 0u, 0u},
      {0.0f, 0.25f, 0.0f, 0u, 0u, 0u},
      {-16384.0f, 300.0f, 8000.5f, 49152u, 300u, 8000u},
  };
  for (const auto& c : cases) {
    item.rot_x = c.rot_x;
    item.rot_y = c.rot_y;
    item.rot_z = c.rot_z;
    const Quad q = one_quad();
    EXPECT_EQ(q.call, Quad::ROTATE_XYZ);
    EXPECT_EQ(q.angle_x & 0xFFFFu, c.ax);
    EXPECT_EQ(q.angle_y & 0xFFFFu, c.ay);
    EXPECT_EQ(q.angle_z & 0xFFFFu, c.az);
    expect_rect(q.dst, 92.0f, 46.0f, 16.0f, 8.0f);
    EXPECT_EQ(q.z, 12.0f);
  }
}

TEST_F(SpriteItemDisplay, NoBatchReportsZeroAndQueuesNothing) {
  item.SetLunaSprite(INVALID_HANDLE);
  EXPECT_EQ(item.Display(), 0);
  EXPECT_TRUE(LunaTest::QueuedQuads(batch).empty());
}

TEST_F(SpriteItemDisplay, InactiveOrInvisibleItemReportsOneAndQueuesNothing) {
  const struct { uint8_t active, visible; } cases[] = {{1, 0}, {0, 1}, {0, 0}};
  for (const auto& c : cases) {
    item.active = c.active;
    item.visible = c.visible;
    EXPECT_TRUE(display(1).empty()) << int{c.active} << int{c.visible};
  }
}

// One call per Display, in call order, and the fields stay as they were.
TEST_F(SpriteItemDisplay, EachDisplayQueuesOneQuadInOrder) {
  LunaSprite::ResetBuffer(batch);
  item.Display();
  item.x = 10.0f;
  item.centered = 0;
  item.Display();
  const std::vector<Quad>& quads = LunaTest::QueuedQuads(batch);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].dst.x, 92.0f);
  EXPECT_EQ(quads[1].dst.x, 10.0f);
  EXPECT_EQ(item.x, 10.0f);
  EXPECT_EQ(item.alpha, 1.0f);
}

}  // namespace
