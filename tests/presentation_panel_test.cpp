// The score panel's layout: digit glyphs for score, high score, graze and
// stage, the fixed pictures and the game-over banner.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "presentation/panelmanage.h"
#include "recorded_batch.h"

namespace {

constexpr int GLYPH = 16;

// The digit a glyph item shows, from its source region.
int glyph_digit(const SpriteItem& item) {
  return item.src_x / GLYPH;
}

bool is_on(const SpriteItem& item) {
  return item.active == 1 && item.visible == 1;
}

// Expects items first..first+digits-1 to show `digits` (ones digit first
// for the filled fields) at the given x positions.
void expect_glyphs(const PanelManage& panel, int first, const std::vector<int>& digits,
                   const std::vector<float>& xs, float y) {
  for (size_t k = 0; k < digits.size(); ++k) {
    const SpriteItem& item = panel.items[first + static_cast<int>(k)];
    SCOPED_TRACE(testing::Message() << "item " << first + static_cast<int>(k));
    EXPECT_TRUE(is_on(item));
    EXPECT_EQ(glyph_digit(item), digits[k]);
    EXPECT_EQ(item.src_y, 0);
    EXPECT_EQ(item.src_w, GLYPH);
    EXPECT_EQ(item.src_h, GLYPH);
    EXPECT_EQ(item.width, GLYPH);
    EXPECT_EQ(item.height, GLYPH);
    EXPECT_EQ(item.z, 6);
    EXPECT_EQ(item.centered, 0);
    EXPECT_FLOAT_EQ(item.alpha, 1.0f);
    EXPECT_FLOAT_EQ(item.x, xs[k]);
    EXPECT_FLOAT_EQ(item.y, y);
  }
}

void expect_off(const PanelManage& panel, int first, int last) {
  for (int i = first; i <= last; ++i) {
    EXPECT_EQ(panel.items[i].active, 0) << "item " << i;
    EXPECT_EQ(panel.items[i].visible, 0) << "item " << i;
  }
}

// The eight x positions of a filled field, ones digit (rightmost) first.
std::vector<float> filled_xs() {
  return {592, 576, 560, 544, 528, 512, 496, 480};
}

TEST(PanelManage, ScoreFieldShowsLowestEightDigitsWithLeadingZeros) {
  const struct {
    int value;
    std::vector<int> ones_first;
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {123, {3, 2, 1, 0, 0, 0, 0, 0}},
      {987654321, {1, 2, 3, 4, 5, 6, 7, 8}},  // the leading 9 does not fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    PanelManage panel;
    panel.SetScore(c.value);
    panel.Tick();
    expect_glyphs(panel, 2, c.ones_first, filled_xs(), 82);
    EXPECT_EQ(panel.score, c.value);
  }
}

TEST(PanelManage, HighScoreFieldUsesItsOwnRow) {
  PanelManage panel;
  panel.SetScore(5);
  panel.SetHighScore(40300);
  panel.Tick();
  expect_glyphs(panel, 11, {0, 0, 3, 0, 4, 0, 0, 0}, filled_xs(), 142);
  expect_glyphs(panel, 2, {5, 0, 0, 0, 0, 0, 0, 0}, filled_xs(), 82);
}

TEST(PanelManage, GrazeFieldIsLeftAlignedWithoutLeadingZeros) {
  const struct {
    int value;
    std::vector<int> digits;
  } cases[] = {
      {0, {0}},
      {105, {1, 0, 5}},
      {100, {1, 0, 0}},
      {99, {9, 9}},
      {123456, {1, 2, 3, 4, 5, 6}},
      {1000005, {5}},  // only the lowest six digits count: 000005
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    PanelManage panel;
    panel.SetGraze(c.value);
    panel.Tick();
    std::vector<float> xs;
    for (size_t n = 0; n < c.digits.size(); ++n)
      xs.push_back(480.0f + 16.0f * static_cast<float>(n));
    expect_glyphs(panel, 21, c.digits, xs, 202);
    expect_off(panel, 21 + static_cast<int>(c.digits.size()), 26);
  }
}

TEST(PanelManage, ShorterGrazeSwitchesOffTheGlyphBehindIt) {
  PanelManage panel;
  panel.SetGraze(100);
  panel.Tick();
  ASSERT_TRUE(is_on(panel.items[23]));
  panel.SetGraze(99);
  panel.Tick();
  expect_glyphs(panel, 21, {9, 9}, {480, 496}, 202);
  expect_off(panel, 23, 26);
}

TEST(PanelManage, StageTwelveShowsOneThenTwo) {
  PanelManage panel;
  panel.SetStage(12);
  panel.Tick();
  expect_glyphs(panel, 31, {1, 2}, {480, 496}, 262);
  expect_off(panel, 33, 36);
}

TEST(PanelManage, ValuesShowOnlyFromTheNextTick) {
  PanelManage panel;
  panel.Tick();
  panel.SetScore(7);
  EXPECT_EQ(glyph_digit(panel.items[2]), 0);
  panel.Tick();
  EXPECT_EQ(glyph_digit(panel.items[2]), 7);
}

class PanelDrawn : public RecordedBatch {
 protected:
  // Ticks the panel into the batch and gives what one Display queues.
  std::vector<Quad> tick_and_draw(PanelManage& panel) {
    panel.SetLunaSprite(batch);
    panel.Tick();
    return drawn([&] { panel.Display(); });
  }
};

// The queued quad whose destination has its top-left corner at (x, y).
const LunaTest::QuadRecord* quad_at(const std::vector<LunaTest::QuadRecord>& quads, float x,
                                    float y) {
  for (const LunaTest::QuadRecord& q : quads) {
    if (q.dst.x == x && q.dst.y == y) return &q;
  }
  return nullptr;
}

// The panel's backing picture and its four captions, where they are drawn
// and from which part of the picture.
TEST_F(PanelDrawn, FixedPicturesAreDrawnEveryFrame) {
  const struct {
    float x, y, w, h, src_x, src_y;
  } cases[] = {
      {448, 0, 192, 480, 320, 0}, {480, 64, 64, 16, 0, 16},  {480, 124, 80, 16, 0, 32},
      {480, 184, 64, 16, 0, 48},  {480, 244, 64, 16, 0, 64},
  };
  PanelManage panel;
  for (int frame = 0; frame < 2; ++frame) {
    const std::vector<Quad> quads = tick_and_draw(panel);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << " at " << c.x << "," << c.y);
      const Quad* q = quad_at(quads, c.x, c.y);
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(q->call, Quad::SQUARE);
      expect_rect(q->dst, c.x, c.y, c.w, c.h);
      expect_rect(q->src, c.src_x, c.src_y, c.w, c.h);
      EXPECT_EQ(q->color, 0xFFFFFFFFul);
    }
  }
}

// The banner is drawn over the centre of the playfield, x 136..312 and
// y 224..256, only while the game is over.
TEST_F(PanelDrawn, BannerCoversCentreOfPlayfieldOnlyWhenGameIsOver) {
  PanelManage panel;
  panel.SetGameOver(true);
  const std::vector<Quad> over = tick_and_draw(panel);
  const Quad* banner = quad_at(over, 136.0f, 224.0f);
  ASSERT_NE(banner, nullptr);
  expect_rect(banner->dst, 136.0f, 224.0f, 176.0f, 32.0f);
  expect_rect(banner->src, 0.0f, 80.0f, 176.0f, 32.0f);

  panel.SetGameOver(false);
  const std::vector<Quad> playing = tick_and_draw(panel);
  EXPECT_EQ(quad_at(playing, 136.0f, 224.0f), nullptr);
  EXPECT_EQ(playing.size() + 1, over.size());
}

TEST(PanelManage, SpareItemsAreNeverSwitchedOn) {
  PanelManage panel;
  panel.SetScore(99999999);
  panel.SetHighScore(99999999);
  panel.SetGraze(999999);
  panel.SetStage(999999);
  panel.SetGameOver(true);
  panel.Tick();
  expect_off(panel, 19, 19);
  expect_off(panel, 27, 29);
  expect_off(panel, 37, 37);
  expect_off(panel, 39, 99);
}

// Every piece the panel switches on is queued into the batch it was
// given, and nothing else is.
TEST_F(PanelDrawn, EverySwitchedOnItemIsDrawnIntoTheBatch) {
  PanelManage panel;
  panel.SetScore(12345678);
  panel.SetHighScore(87654321);
  panel.SetGraze(4321);
  panel.SetStage(12);
  panel.SetGameOver(true);
  const std::vector<Quad> quads = tick_and_draw(panel);
  std::size_t on = 0;
  for (const SpriteItem& item : panel.items) on += is_on(item) ? 1 : 0;
  EXPECT_EQ(quads.size(), on);
  // The glyphs of the score field among them, ones digit at the right.
  const Quad* ones = quad_at(quads, 592.0f, 82.0f);
  ASSERT_NE(ones, nullptr);
  EXPECT_EQ(ones->src.x, 8.0f * GLYPH);
}

}  // namespace
