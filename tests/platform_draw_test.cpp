// What sprite batches put on screen, read back from the renderer.
#include "platform_fixture.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000;
// A texel of full green, 0xFF00FF00, is the colour key and would not be drawn, so the green used
// in textures here stops at 0xC0.
constexpr uint32_t GREEN = 0xFF00C000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t YELLOW = 0xFFFFFF00;

// A 4x4 texture of sixteen different opaque colours.
std::vector<uint32_t> distinct_texels() {
  std::vector<uint32_t> texels;
  // Texels run row by row, so texel (x, y) is number y * 4 + x. Red rises by 16 a texel, from 8 to
  // 248, which keeps all sixteen apart and within a byte. Green goes from 200 down to 80 and so
  // never makes the colour key. Texel 0 is 0xFF08C800 and texel 15 is 0xFFF8502D.
  for (uint32_t i = 0; i < 16; ++i)
    texels.push_back(0xFF000000 | (i * 16 + 8) << 16 | (200 - i * 8) << 8 | i * 3);
  return texels;
}

// A 16x16 texture made of four 8x8 quarters.
std::vector<uint32_t> quarters(uint32_t top_left, uint32_t top_right, uint32_t bottom_right,
                               uint32_t bottom_left) {
  // The colours are given clockwise from the top left, but texels are stored left to right, so the
  // lower half takes bottom_left before bottom_right.
  std::vector<uint32_t> texels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (y < 8)
        texels.push_back(x < 8 ? top_left : top_right);
      else
        texels.push_back(x < 8 ? bottom_left : bottom_right);
    }
  }
  return texels;
}

// Takes both rectangles by value because DrawSquare wants their addresses: callers can then pass
// the temporaries that rect() returns.
void queue_square(LSPRITE sprite, LUNARECT dst, LUNARECT src, unsigned long color = 0xFFFFFFFF) {
  LunaSprite::DrawSquare(sprite, &dst, 0.0f, &src, color, 1);
}

// Queues quads with the frame's three batch calls around them.
template <typename Queue>
void frame(LSPRITE sprite, Queue queue) {
  // The order matters: ResetBuffer empties the queue of the last frame's quads, and what is queued
  // afterwards reaches the screen only once UpdateBuffer has handed it over.
  LunaSprite::ResetBuffer(sprite);
  queue();
  LunaSprite::UpdateBuffer(sprite);
}

}  // namespace

using DrawTest = PlatformTest;

TEST_F(DrawTest, UnscaledRegionIsReproducedTexelForTexelWherePlaced) {
  const LTEXTURE texture = load("tiles.png", distinct_texels(), 4, 4);
  ASSERT_NE(texture, -1);
  const LSPRITE sprite = batch_with(texture);
  struct Case {
    float x, y;     // destination, possibly fractional
    // The whole pixel nearest to the destination, with halves going up: 10.5 lands at 11, 7.4 at 7
    // and 3.6 at 4. The region keeps its size, so no texel is doubled or lost.
    int left, top;  // where the region must land
    int sx, sy, sw, sh;
  };
  const Case cases[] = {
      {10, 20, 10, 20, 0, 0, 4, 4},   {10.5f, 20.5f, 11, 21, 0, 0, 4, 4},
      {7.4f, 3.6f, 7, 4, 0, 0, 4, 4}, {30, 40, 30, 40, 1, 2, 2, 2},
      {0, 0, 0, 0, 3, 0, 1, 4},
  };
  const std::vector<uint32_t> texels = distinct_texels();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "destination " << c.x << "," << c.y);
    frame(sprite, [&] {
      queue_square(sprite, rect(c.x, c.y, static_cast<float>(c.sw), static_cast<float>(c.sh)),
                   rect(static_cast<float>(c.sx), static_cast<float>(c.sy),
                        static_cast<float>(c.sw), static_cast<float>(c.sh)));
    });
    render({sprite});
    // Starts one pixel before the region and ends one after it on each axis, so that a quad drawn
    // too large or a pixel off shows up in the ring around it. For a region at 0,0 the part of the
    // ring off the picture is skipped.
    for (int dy = -1; dy <= c.sh; ++dy) {
      for (int dx = -1; dx <= c.sw; ++dx) {
        const int x = c.left + dx;
        const int y = c.top + dy;
        if (x < 0 || y < 0) continue;
        const bool inside = dx >= 0 && dy >= 0 && dx < c.sw && dy < c.sh;
        // Steps from the region's own corner within the 4x4 texture. For the 2x2 region taken from
        // 1,2, the pixel at dx 1, dy 1 must show texel (2 + 1) * 4 + 1 + 1 = 14.
        const unsigned long expected =
            inside ? texels[static_cast<size_t>((c.sy + dy) * 4 + c.sx + dx)] : BACKGROUND;
        EXPECT_EQ(pixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(DrawTest, LaterBatchPaintsOverEarlierAndQueueOrderHoldsWithinABatch) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE first = batch_with(white);
  const LSPRITE second = batch_with(white);
  frame(first, [&] { queue_square(first, rect(0, 0, 8, 8), rect(0, 0, 1, 1), RED); });
  frame(second, [&] {
    // Blue covers columns 4 to 11 and yellow 8 to 15, while the first batch's red covers 0 to 7.
    // Column 5 therefore tells which batch came last, and column 9 which quad of the second batch
    // did.
    queue_square(second, rect(4, 0, 8, 8), rect(0, 0, 1, 1), BLUE);
    queue_square(second, rect(8, 0, 8, 8), rect(0, 0, 1, 1), YELLOW);
  });
  render({first, second});
  EXPECT_EQ(pixel(2, 2), RED);
  EXPECT_EQ(pixel(5, 2), BLUE);
  EXPECT_EQ(pixel(9, 2), YELLOW);  // queued after the blue one
  // Only the order of rendering changes, and neither batch is filled again. Red now wins column 5,
  // but it ends at column 7 and leaves the yellow at 9 alone.
  render({second, first});
  EXPECT_EQ(pixel(5, 2), RED);
  EXPECT_EQ(pixel(9, 2), YELLOW);
}

TEST_F(DrawTest, PositiveAngleTurnsClockwiseOnScreen) {
  // 16x16 in 8x8 quarters: red top-left, green top-right, blue bottom-right,
  // white bottom-left, drawn unscaled.
  const LTEXTURE texture = load("corners.png", quarters(RED, GREEN, BLUE, WHITE), 16, 16);
  const LSPRITE sprite = batch_with(texture);
  struct Case {
    // A full turn is 65536 units, so 16384 is a quarter turn, which brings the white bottom-left
    // quarter to the top left. The low 16 bits of -16384 are 49152, hence the same picture as
    // three quarter turns clockwise.
    unsigned long angle;
    uint32_t top_left, top_right, bottom_right, bottom_left;
  };
  const Case cases[] = {
      {0, RED, GREEN, BLUE, WHITE},
      {16384, WHITE, RED, GREEN, BLUE},
      {32768, BLUE, WHITE, RED, GREEN},
      {49152, GREEN, BLUE, WHITE, RED},
      {static_cast<unsigned long>(-16384L), GREEN, BLUE, WHITE, RED},
      {65536 + 16384, WHITE, RED, GREEN, BLUE},  // only the low 16 bits count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle);
    frame(sprite, [&] {
      LUNARECT dst = rect(100, 100, 16, 16);
      LUNARECT src = rect(0, 0, 16, 16);
      LunaSprite::DrawSquareRotate(sprite, &dst, 0.0f, &src, 0xFFFFFFFF, c.angle, 1);
    });
    render({sprite});
    // Quarter centres, clear of the seams.
    EXPECT_EQ(pixel(103, 103), c.top_left);
    EXPECT_EQ(pixel(112, 103), c.top_right);
    EXPECT_EQ(pixel(112, 112), c.bottom_right);
    EXPECT_EQ(pixel(103, 112), c.bottom_left);
  }
}

TEST_F(DrawTest, SmallAngleTurnsAboutTheCentre) {
  // A long thin bar turned by 1/16 turn clockwise: its right end goes down.
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white);
  frame(sprite, [&] {
    LUNARECT dst = rect(100, 198, 100, 4);
    LUNARECT src = rect(0, 0, 1, 1);
    LunaSprite::DrawSquareRotate(sprite, &dst, 0.0f, &src, 0xFFFFFFFF, 4096, 1);
  });
  render({sprite});
  EXPECT_EQ(pixel(150, 200), WHITE);  // the centre stays
  // The bar's centre is (150, 200). Thirty pixels to the right, a turn of 22.5 degrees lowers the
  // centre line by 30 * tan 22.5, about 12.4, so row 212 lies within the 4 pixel thickness.
  EXPECT_EQ(pixel(180, 212), WHITE);  // right end below the centre line
  EXPECT_EQ(pixel(120, 188), WHITE);  // left end above it
  // This pixel would be white if the bar had turned the other way.
  EXPECT_EQ(pixel(180, 188), BACKGROUND);
}

TEST_F(DrawTest, TiltShortensTheQuadByTheCosineOfItsAngle) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white);
  struct Case {
    // A tilt by angle_x shortens the height and one by angle_y the width, each about the quad's
    // centre.
    unsigned long angle_x, angle_y;
    int width, height;  // drawn size of a 40x40 quad
  };
  // 10923 units is very nearly 60 degrees, whose cosine is one half.
  const Case cases[] = {{10923, 0, 40, 20}, {0, 10923, 20, 40}, {0, 0, 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tilt " << c.angle_x << "," << c.angle_y);
    frame(sprite, [&] {
      LUNARECT dst = rect(80, 80, 40, 40);
      LUNARECT src = rect(0, 0, 1, 1);
      LunaSprite::DrawSquareRotateXYZ(sprite, &dst, 0.0f, &src, 0xFFFFFFFF, c.angle_x, c.angle_y, 0,
                                      1);
    });
    render({sprite});
    // Counts white pixels along the row and the column through the quad's centre at (100, 100).
    // The scan from 60 to 139 reaches 20 pixels past the untilted quad on each side, so one drawn
    // too large is counted in full. One pixel of difference is allowed for where a slanted edge
    // falls.
    int columns = 0;
    int rows = 0;
    for (int i = 60; i < 140; ++i) {
      if (pixel(i, 100) == WHITE) ++columns;
      if (pixel(100, i) == WHITE) ++rows;
    }
    EXPECT_NEAR(columns, c.width, 1);
    EXPECT_NEAR(rows, c.height, 1);
  }
}

TEST_F(DrawTest, ColourKeyAndFaintTexelsAreNotDrawn) {
  // Key, alpha 8 (at the limit), alpha 9, opaque red.
  const LTEXTURE texture = load("keyed.png", {KEY, 0x08FFFFFF, 0x40FFFFFF, RED}, 4, 1);
  const LSPRITE sprite = batch_with(texture);
  frame(sprite, [&] { queue_square(sprite, rect(0, 0, 4, 1), rect(0, 0, 4, 1)); });
  render({sprite});
  EXPECT_EQ(pixel(0, 0), BACKGROUND);
  EXPECT_EQ(pixel(1, 0), BACKGROUND);
  // White at alpha 0x40 over the black background gives 255 * 64 / 255 = 64, or 0x40, in each
  // channel. The comparison is a near one because blending may round either way.
  EXPECT_TRUE(near_color(pixel(2, 0), 0xFF404040));
  EXPECT_EQ(pixel(3, 0), RED);
}

TEST_F(DrawTest, OnlyTexelsExactlyEqualToTheKeyTurnTransparent) {
  // The second and third texels are each one step from the key in a single channel, so a match
  // with even the smallest tolerance would lose them.
  const LTEXTURE texture = load("nearkey.png", {KEY, 0xFF00FE00, 0xFF01FF00}, 3, 1);
  const LSPRITE sprite = batch_with(texture);
  frame(sprite, [&] { queue_square(sprite, rect(0, 0, 3, 1), rect(0, 0, 3, 1)); });
  render({sprite});
  EXPECT_EQ(pixel(0, 0), BACKGROUND);
  EXPECT_EQ(pixel(1, 0), 0xFF00FE00u);
  EXPECT_EQ(pixel(2, 0), 0xFF01FF00u);
}

TEST_F(DrawTest, ColourWordMultipliesTheTextureAndItsAlphaBlends) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white);
  struct Case {
    unsigned long color;
    unsigned long expected;  // over black
  };
  // The texel is white, so the product is the colour word itself, and its alpha then scales it
  // over black: 0x80 leaves 128 a channel and 0x09 leaves 9. An alpha of 8 or less draws nothing,
  // the same limit as for texels.
  const Case cases[] = {
      {0xFFFFFFFF, 0xFFFFFFFF}, {0xFF00FF00, 0xFF00FF00}, {0xFF808040, 0xFF808040},
      {0x80FFFFFF, 0xFF808080}, {0x09FFFFFF, 0xFF090909},  // just above the limit
      {0x08FFFFFF, BACKGROUND}, {0x00FFFFFF, BACKGROUND},  // at or below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "colour 0x" << c.color);
    frame(sprite, [&] { queue_square(sprite, rect(5, 5, 4, 4), rect(0, 0, 1, 1), c.color); });
    render({sprite});
    EXPECT_TRUE(near_color(pixel(6, 6), c.expected));
  }
}

TEST_F(DrawTest, FullBatchDropsTheQuadsBeyondItsCapacity) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  struct Case {
    // Each quad takes six units of capacity, and a remainder too small for a quad stays unused: 8
    // / 6 gives 1, 5 / 6 gives 0, and 400 / 6 gives 66 with 4 left over.
    unsigned long capacity;
    int whole_quads;
  };
  for (const Case& c : {Case{8, 1}, Case{6, 1}, Case{5, 0}, Case{400, 66}}) {
    SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity);
    const LSPRITE sprite = batch_with(white, c.capacity);
    LunaTest::RecordQuads(true);
    frame(sprite, [&] {
      // Queues two quads more than fit, each one pixel wide and two apart, so that every quad has
      // a pixel of its own to be checked by.
      for (int i = 0; i < c.whole_quads + 2; ++i)
        queue_square(sprite, rect(static_cast<float>(2 * i), 0, 1, 1), rect(0, 0, 1, 1));
    });
    // The record holds every quad that was asked for, dropped ones included, so it can't serve as
    // a count of what is drawn: at capacity 5 it lists two quads and none appears.
    EXPECT_EQ(LunaTest::QueuedQuads(sprite).size(), static_cast<size_t>(c.whole_quads + 2));
    render({sprite});
    for (int i = 0; i < c.whole_quads + 2; ++i) {
      EXPECT_EQ(pixel(2 * i, 0), i < c.whole_quads ? WHITE : BACKGROUND) << "quad " << i;
    }
    LunaSprite::Release(sprite);
  }
}

TEST_F(DrawTest, FaintQuadsStillTakeTheirRoomInTheBatch) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white, 8);
  frame(sprite, [&] {
    // Capacity 8 has room for one quad. This invisible one takes it, so the opaque quad after it
    // is dropped.
    queue_square(sprite, rect(0, 0, 1, 1), rect(0, 0, 1, 1), 0x00FFFFFF);
    queue_square(sprite, rect(2, 0, 1, 1), rect(0, 0, 1, 1));
  });
  render({sprite});
  EXPECT_EQ(pixel(2, 0), BACKGROUND);
}

TEST_F(DrawTest, BatchWithoutTextureStillShowsItsQuads) {
  // Released before any batch is given it, so the last of the three batches below is attached to a
  // handle that is no longer live.
  const LTEXTURE released = load("white.png", {WHITE}, 1, 1);
  LunaTexture::Release(released);
  const LSPRITE never_attached = LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false);
  const LSPRITE attached_none = batch_with(-1);
  const LSPRITE attached_released = batch_with(released);
  for (LSPRITE sprite : {never_attached, attached_none, attached_released}) {
    SCOPED_TRACE(::testing::Message() << "batch " << sprite);
    frame(sprite, [&] { queue_square(sprite, rect(10, 10, 8, 8), rect(0, 0, 16, 16)); });
    render({sprite});
    const unsigned long shown = pixel(14, 14);
    // Asks only for something clearly brighter than the background, the three channels together
    // above 192, and leaves the exact colour open.
    EXPECT_GT(channel(shown, 16) + channel(shown, 8) + channel(shown, 0), 3 * 64);
    EXPECT_EQ(pixel(20, 14), BACKGROUND);
  }
}

TEST_F(DrawTest, RenderingDrawsWhatTheLastUpdateHandedOver) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white);
  frame(sprite, [&] { queue_square(sprite, rect(0, 0, 4, 4), rect(0, 0, 1, 1), RED); });
  // The next frame begins: the queue empties and fills again, but the
  // picture drawn is still last frame's until the next UpdateBuffer.
  LunaSprite::ResetBuffer(sprite);
  queue_square(sprite, rect(10, 0, 4, 4), rect(0, 0, 1, 1), BLUE);
  render({sprite});
  EXPECT_EQ(pixel(1, 1), RED);
  EXPECT_EQ(pixel(11, 1), BACKGROUND);
  render({sprite});  // drawing again shows the same picture
  EXPECT_EQ(pixel(1, 1), RED);
  // Hands over the blue quad queued above without another reset. The red one is gone because
  // ResetBuffer had already taken it out of the queue.
  LunaSprite::UpdateBuffer(sprite);
  render({sprite});
  EXPECT_EQ(pixel(1, 1), BACKGROUND);
  EXPECT_EQ(pixel(11, 1), BLUE);
}

TEST_F(DrawTest, SourceBeyondTheTextureIsClampedNotRejected) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  const LSPRITE sprite = batch_with(white);
  frame(sprite, [&] {
    // This source reaches from -3 to 6 on both axes, past every side of the 1x1 texture. The
    // ordinary quad after it shows that the rest of the batch is still drawn.
    queue_square(sprite, rect(0, 0, 4, 4), rect(-3, -3, 9, 9));
    queue_square(sprite, rect(10, 0, 4, 4), rect(0, 0, 1, 1));
  });
  render({sprite});
  EXPECT_EQ(pixel(1, 1), WHITE);
  EXPECT_EQ(pixel(11, 1), WHITE);
}

TEST_F(DrawTest, ClearFillsTheWholePictureWithTheColour) {
  Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
  ASSERT_TRUE(LunaTest::ReadPixels(pixels_, width_, height_));
  ASSERT_EQ(width_, 640);
  ASSERT_EQ(height_, 480);
  // ASSERT rather than EXPECT, so that a wrong clear stops at its first pixel instead of reporting
  // up to 307200 of them.
  for (unsigned long p : pixels_) ASSERT_EQ(p, 0xFF000080u);
}

TEST_F(DrawTest, OneDrawCallPerRenderedBatchUntilThePresent) {
  const LTEXTURE white = load("white.png", {WHITE}, 1, 1);
  // 900 quads at six units each need 5400, so none is dropped.
  const LSPRITE busy = batch_with(white, 6000);
  const LSPRITE empty = batch_with(white);
  frame(busy, [&] {
    for (int i = 0; i < 900; ++i)
      queue_square(busy, rect(static_cast<float>(i % 600), 0, 1, 1), rect(0, 0, 1, 1));
  });
  // Presenting sets the count back to zero, so that only the calls below are counted.
  Luna3D::Refresh(nullptr);
  EXPECT_EQ(LunaTest::DrawCallsThisFrame(), 0);
  LunaSprite::Rendering(busy);
  LunaSprite::Rendering(empty);
  LunaSprite::Rendering(-1);
  // The count follows batches, not quads: the 900 quads go out in one call, the batch with nothing
  // queued makes another, and the handle -1, which is no batch, adds none.
  EXPECT_EQ(LunaTest::DrawCallsThisFrame(), 2);
  Luna3D::Refresh(nullptr);
  EXPECT_EQ(LunaTest::DrawCallsThisFrame(), 0);
}

// The benchmarks' seam: the same picture, one draw call a quad while it is
// on, and one a batch again once it is off.
TEST_F(DrawTest, QuadByQuadDrawsTheSamePictureWithACallPerQuadWhileOn) {
  const LTEXTURE texture = load("tiles.png", distinct_texels(), 4, 4);
  const LSPRITE sprite = batch_with(texture);
  // Translucent quads over each other, so that their order shows.
  frame(sprite, [&] {
    queue_square(sprite, rect(10, 10, 16, 16), rect(0, 0, 4, 4));
    queue_square(sprite, rect(14, 12, 16, 16), rect(1, 1, 2, 2), 0x80FF8040);
    queue_square(sprite, rect(18, 14, 8, 8), rect(2, 0, 2, 4), 0xC04080FF);
  });
  render({sprite});
  // A copy, because each later render reads its picture into pixels_ again.
  const std::vector<unsigned long> batched = pixels_;
  struct Case {
    bool quad_by_quad;
    long draw_calls;
  };
  // On first and off last, which also leaves the setting off for the tests that follow. The batch
  // is not filled again: the switch acts when it is rendered.
  for (const Case& c : {Case{true, 3}, Case{false, 1}}) {
    SCOPED_TRACE(c.quad_by_quad ? "quad by quad" : "batched again");
    LunaTest::DrawQuadByQuad(c.quad_by_quad);
    render({sprite});
    EXPECT_EQ(LunaTest::DrawCallsThisFrame(), c.draw_calls);
    EXPECT_TRUE(pixels_ == batched);
  }
}

// The picture rule's seam: a pixel whose centre falls on the border of two
// texels takes the one on the side the texel coordinates are moved to, and
// the real drawing comes back once they are moved by nothing.
TEST_F(DrawTest, ShiftedSamplingTakesTheTexelOnTheSideMovedToUntilMovedBack) {
  if (LunaTest::DrawPath() != "cpu") GTEST_SKIP() << "only the CPU path's sampling moves";
  const LTEXTURE texture = load("tiles.png", distinct_texels(), 4, 4);
  const LSPRITE sprite = batch_with(texture);
  // The first row's four texels shrunk to two pixels: the two pixel
  // centres fall on the borders of texels 0 and 1, and 2 and 3.
  frame(sprite, [&] { queue_square(sprite, rect(10, 10, 2, 1), rect(0, 0, 4, 1)); });
  const std::vector<uint32_t> texels = distinct_texels();
  struct Case {
    double across;
    uint32_t left;
    uint32_t right;
  };
  // Each pixel spans two texels, so the centres, 0.5 and 1.5, fall at 1.0 and 3.0 across the
  // texture, and rounding down picks texels 1 and 3. Moved by -0.001 they become 0.999 and 2.999,
  // which pick 0 and 2.
  const Case cases[] = {
      {0.0, texels[1], texels[3]},
      {-1e-3, texels[0], texels[2]},
      {1e-3, texels[1], texels[3]},
      {0.0, texels[1], texels[3]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "moved " << c.across << " texel across");
    // The shift stays in force until it is set again, so the last case must be the one that moves
    // by nothing.
    LunaTest::ShiftSampling(c.across, 0.0);
    render({sprite});
    EXPECT_EQ(pixel(10, 10), c.left);
    EXPECT_EQ(pixel(11, 10), c.right);
  }
}
