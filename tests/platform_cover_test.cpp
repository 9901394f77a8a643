// A quad drawn over another hides it exactly where its own pixels are
// opaque: the CPU canvas leaves out what a later opaque quad covers, and
// must still show whatever a keyed, faint, tinted or turned quad lets
// through.
#include "platform_fixture.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr int SIDE = 16;

// A 16x16 opaque blue texture with one texel (x, y) of its own.
std::vector<uint32_t> blue_with(int x, int y, uint32_t odd) {
  std::vector<uint32_t> texels(SIDE * SIDE, BLUE);
  texels[static_cast<size_t>(y * SIDE + x)] = odd;
  return texels;
}

}  // namespace

using CoverTest = PlatformTest;

TEST_F(CoverTest, ALaterQuadHidesAnEarlierOneOnlyWhereItIsOpaque) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LTEXTURE keyed = load("keyed.png", blue_with(15, 15, KEY), SIDE, SIDE);
  const LTEXTURE faint = load("faint.png", blue_with(0, 0, 0x800000FF), SIDE, SIDE);
  ASSERT_NE(keyed, -1);
  ASSERT_NE(faint, -1);
  struct Case {
    const char* what;
    LTEXTURE over;
    unsigned long colour;
    unsigned long angle;
    int x, y;       // the pixel looked at
    bool red_seen;  // the red square under it shows there, whole or blended
  };
  // The blue quad is the texture stretched over 64x64 pixels at (100, 100):
  // each texel four pixels wide.
  const Case cases[] = {
      {"opaque texels hide", keyed, WHITE, 0, 110, 110, false},
      {"the keyed texel's pixels show through", keyed, WHITE, 0, 162, 162, true},
      {"beside the keyed texel", keyed, WHITE, 0, 159, 159, false},
      {"a faint texel blends", faint, WHITE, 0, 101, 101, true},
      {"beside the faint texel", faint, WHITE, 0, 105, 101, false},
      {"a translucent colour blends", keyed, 0x80FFFFFF, 0, 110, 110, true},
      {"a turned quad leaves its corners", keyed, WHITE, 8192, 101, 101, true},
      {"a turned quad hides its middle", keyed, WHITE, 8192, 132, 132, false},
  };
  const LSPRITE under = batch_with(white);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LSPRITE over = batch_with(c.over);
    LunaSprite::ResetBuffer(under);
    LUNARECT red_square = rect(90, 90, 84, 84);
    LUNARECT one = rect(0, 0, 1, 1);
    LunaSprite::DrawSquare(under, &red_square, 0.0f, &one, RED, 1);
    LunaSprite::UpdateBuffer(under);
    LunaSprite::ResetBuffer(over);
    LUNARECT dst = rect(100, 100, 64, 64);
    LUNARECT src = rect(0, 0, SIDE, SIDE);
    LunaSprite::DrawSquareRotate(over, &dst, 0.0f, &src, c.colour, c.angle, 1);
    LunaSprite::UpdateBuffer(over);
    render({under, over});
    const unsigned long seen = pixel(c.x, c.y);
    EXPECT_EQ(channel(seen, 16) > 0, c.red_seen) << std::hex << seen;
    LunaSprite::Release(over);
  }
}

TEST_F(CoverTest, AClearShowsInTheGapBetweenTwoOpaqueQuads) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white);
  LUNARECT one = rect(0, 0, 1, 1);
  LunaSprite::ResetBuffer(sprite);
  LUNARECT whole = rect(0, 0, 640, 480);
  LunaSprite::DrawSquare(sprite, &whole, 0.0f, &one, RED, 1);
  LunaSprite::UpdateBuffer(sprite);
  render({sprite});
  ASSERT_EQ(pixel(320, 240), RED);
  // Next frame: the clear, then the left part and the right part of the
  // picture, one column apart, both opaque.
  LunaSprite::ResetBuffer(sprite);
  LUNARECT left = rect(0, 0, 320, 480);
  LUNARECT right = rect(321, 0, 319, 480);
  LunaSprite::DrawSquare(sprite, &left, 0.0f, &one, BLUE, 1);
  LunaSprite::DrawSquare(sprite, &right, 0.0f, &one, BLUE, 1);
  LunaSprite::UpdateBuffer(sprite);
  render({sprite});
  EXPECT_EQ(pixel(319, 240), BLUE);
  EXPECT_EQ(pixel(320, 240), BACKGROUND);
  EXPECT_EQ(pixel(320, 0), BACKGROUND);
  EXPECT_EQ(pixel(321, 479), BLUE);
}
