// The CPU path paints upright quads a shorter way than turned ones (their
// texel columns found once for all rows, no edges walked): the picture
// must be exactly the one the way every quad can take gives, pixel for
// pixel, however the quad is placed, scaled, mirrored, clipped or covered.
#include "platform_fixture.h"

namespace {

constexpr int SIDE = 16;
constexpr unsigned long WHITE = 0xFFFFFFFF;

// Opaque texels of many colours, with keyed and half-transparent ones
// strewn among them, so that every way a texel is painted shows; the
// bottom right quarter is opaque but for its left column, which is keyed.
std::vector<uint32_t> mixed_texels(uint32_t key) {
  std::vector<uint32_t> texels;
  for (uint32_t y = 0; y < SIDE; ++y) {
    for (uint32_t x = 0; x < SIDE; ++x) {
      const bool quarter = x >= SIDE / 2 && y >= SIDE / 2;
      if (quarter ? x == SIDE / 2 : (x + 2 * y) % 5 == 0)
        texels.push_back(key);
      else if (quarter)
        texels.push_back(0xFF000000 | x * 9 << 16 | y * 11 << 8 | 0x30);
      else if ((x * y) % 7 == 3)
        texels.push_back(0x80000000 | (x * 15) << 16 | 0x40 << 8 | y * 15);
      else
        texels.push_back(0xFF000000 | (x * 16 + 8) << 16 | (200 - y * 8) << 8 | (x * y) % 256);
    }
  }
  return texels;
}

// A 64x64 region of a smooth opaque gradient, for the blends to show on.
std::vector<uint32_t> gradient() {
  std::vector<uint32_t> texels;
  for (uint32_t y = 0; y < 64; ++y) {
    for (uint32_t x = 0; x < 64; ++x) texels.push_back(0xFF000000 | x * 4 << 16 | y * 4 << 8 | 90);
  }
  return texels;
}

struct Quad {
  LUNARECT dst;
  LUNARECT src;
  unsigned long colour;
  unsigned long angle;  // 0: DrawSquare; else DrawSquareRotate by it
};

void queue(LSPRITE sprite, const std::vector<Quad>& quads) {
  LunaSprite::ResetBuffer(sprite);
  for (Quad q : quads) {
    if (q.angle == 0) {
      LunaSprite::DrawSquare(sprite, &q.dst, 0.0f, &q.src, q.colour, 1);
    } else {
      LunaSprite::DrawSquareRotate(sprite, &q.dst, 0.0f, &q.src, q.colour, q.angle, 1);
    }
  }
  LunaSprite::UpdateBuffer(sprite);
}

LUNARECT box(float x, float y, float w, float h) {
  return LUNARECT{x, y, w, h};
}

}  // namespace

using UprightQuadsTest = PlatformTest;

TEST_F(UprightQuadsTest, PaintTheSamePixelsAsTheWayEveryQuadCanTake) {
  if (LunaTest::DrawPath() != "cpu") GTEST_SKIP() << "only the CPU path paints upright quads apart";
  const LTEXTURE mixed = load("mixed.png", mixed_texels(KEY), SIDE, SIDE);
  const LTEXTURE under = load("gradient.png", gradient(), 64, 64);
  ASSERT_NE(mixed, -1);
  ASSERT_NE(under, -1);
  const LSPRITE ground = batch_with(under);
  const LSPRITE tested = batch_with(mixed);
  const LSPRITE cover = batch_with(under);
  const LUNARECT whole = box(0, 0, SIDE, SIDE);
  const LUNARECT all_of_ground = box(0, 0, 64, 64);
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    bool covered;  // a later opaque quad hides part of them
    bool keyed;    // the colour key (and with it blending) on
  };
  const Case cases[] = {
      {"one texel a pixel", {{box(10, 10, 16, 16), whole, WHITE, 0}}, false, true},
      {"one texel a pixel from a region between texels",
       {{box(10, 10, 12, 12), box(0.3f, 2.7f, 12, 12), WHITE, 0}},
       false,
       true},
      {"shrunk as the bullets are",
       {{box(40, 20, 12, 12), whole, WHITE, 0},
        {box(60, 21, 8, 8), whole, WHITE, 0},
        {box(75, 22, 8, 16), box(0, 0, 16, 32), WHITE, 0}},
       false,
       true},
      {"opaque texels, and beside them a keyed column",
       {{box(90, 40, 6, 6), box(8, 8, 8, 8), WHITE, 0},
        {box(100, 40, 5, 6), box(9, 8, 7, 8), WHITE, 0},
        {box(110, 40, 14, 16), box(8, 8, 7, 8), WHITE, 0}},
       false,
       true},
      {"at fractional positions",
       {{box(30.5f, 40.25f, 11.5f, 13.75f), whole, WHITE, 0}},
       false,
       true},
      {"stretched, rows repeating",
       {{box(10, 60, 40, 40), whole, WHITE, 0}, {box(60, 60, 16, 45), whole, WHITE, 0}},
       false,
       true},
      {"mirrored by a half turn",
       {{box(20, 120, 12, 12), whole, WHITE, 32768}, {box(40, 120, 16, 16), whole, WHITE, 32768}},
       false,
       true},
      {"mirrored by a negative width", {{box(80, 120, -12, 14), whole, WHITE, 0}}, false, true},
      {"clipped at the picture's edges",
       {{box(-5, -7, 24, 24), whole, WHITE, 0}, {box(630, 470, 24, 24), whole, WHITE, 0}},
       false,
       true},
      {"sampling past the texture's edge",
       {{box(100, 10, 30, 30), box(8, 8, 16, 16), WHITE, 0},
        {box(140, 10, 20, 20), box(-4, -4, 16, 16), WHITE, 0}},
       false,
       true},
      {"tinted and translucent",
       {{box(10, 150, 12, 12), whole, 0xFF80C0FF, 0}, {box(30, 150, 20, 20), whole, 0x80FFFFFF, 0}},
       false,
       true},
      {"under a later opaque quad",
       {{box(5, 5, 12, 12), whole, WHITE, 0},
        {box(15, 20, 30, 30), whole, WHITE, 0},
        {box(25, 8, 16, 16), whole, 0x80FFFFFF, 0}},
       true,
       true},
      {"stored, the key off", {{box(10, 10, 12, 12), whole, WHITE, 0}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Luna3D::SetColorkeyEnable(c.keyed);
    queue(ground, {{box(0, 0, 200, 200), all_of_ground, WHITE, 0}});
    queue(cover, {});
    if (c.covered) queue(cover, {{box(20, 15, 40, 40), all_of_ground, WHITE, 0}});
    render({ground, cover});
    const std::vector<unsigned long> without = pixels_;
    queue(tested, c.quads);
    render({ground, tested, cover});
    const std::vector<unsigned long> shorter_way = pixels_;
    LunaTest::PaintUprightQuadsByEdges(true);
    render({ground, tested, cover});
    LunaTest::PaintUprightQuadsByEdges(false);
    EXPECT_NE(shorter_way, without) << "the quads paint nothing";
    ASSERT_EQ(shorter_way.size(), pixels_.size());
    long differing = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) differing += shorter_way[i] != pixels_[i];
    EXPECT_EQ(differing, 0);
  }
}
