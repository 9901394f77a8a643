// The score panel's layout: digit glyphs for score, high score, graze and
// stage, the fixed pictures and the game-over banner.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/panelmanage.h"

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

TEST(PanelManage, FixedPicturesAreLaidOutEveryTick) {
  const struct {
    int item;
    float x, y;
    int w, h, src_x, src_y, src_w, src_h;
  } cases[] = {
      {0, 448, 0, 192, 480, 320, 0, 192, 480}, {1, 480, 64, 64, 16, 0, 16, 64, 16},
      {10, 480, 124, 80, 16, 0, 32, 80, 16},   {20, 480, 184, 64, 16, 0, 48, 64, 16},
      {30, 480, 244, 64, 16, 0, 64, 64, 16},
  };
  PanelManage panel;
  panel.Tick();
  for (const auto& c : cases) {
    const SpriteItem& item = panel.items[c.item];
    SCOPED_TRACE(c.item);
    EXPECT_TRUE(is_on(item));
    EXPECT_EQ(item.centered, 0);
    EXPECT_EQ(item.z, 5);
    EXPECT_FLOAT_EQ(item.x, c.x);
    EXPECT_FLOAT_EQ(item.y, c.y);
    EXPECT_EQ(item.width, c.w);
    EXPECT_EQ(item.height, c.h);
    EXPECT_EQ(item.src_x, c.src_x);
    EXPECT_EQ(item.src_y, c.src_y);
    EXPECT_EQ(item.src_w, c.src_w);
    EXPECT_EQ(item.src_h, c.src_h);
    EXPECT_FLOAT_EQ(item.rot_z, 0.0f);
  }
}

TEST(PanelManage, BannerCoversCentreOfPlayfieldOnlyWhenGameIsOver) {
  PanelManage panel;
  panel.SetGameOver(true);
  panel.Tick();
  const SpriteItem& banner = panel.items[38];
  EXPECT_TRUE(is_on(banner));
  EXPECT_EQ(banner.centered, 1);
  // Centred at (224, 240): the drawn rectangle is x 136..312, y 224..256.
  EXPECT_FLOAT_EQ(banner.x - static_cast<float>(banner.width) * 0.5f, 136.0f);
  EXPECT_FLOAT_EQ(banner.x + static_cast<float>(banner.width) * 0.5f, 312.0f);
  EXPECT_FLOAT_EQ(banner.y - static_cast<float>(banner.height) * 0.5f, 224.0f);
  EXPECT_FLOAT_EQ(banner.y + static_cast<float>(banner.height) * 0.5f, 256.0f);
  EXPECT_EQ(banner.src_x, 0);
  EXPECT_EQ(banner.src_y, 80);
  EXPECT_EQ(banner.src_w, 176);
  EXPECT_EQ(banner.src_h, 32);

  panel.SetGameOver(false);
  panel.Tick();
  EXPECT_EQ(banner.active, 1);
  EXPECT_EQ(banner.visible, 0);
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

TEST(PanelManage, BatchReachesEveryItem) {
  PanelManage panel;
  EXPECT_EQ(panel.sprite, -1);
  panel.SetLunaSprite(6);
  EXPECT_EQ(panel.sprite, 6);
  for (const SpriteItem& item : panel.items) EXPECT_EQ(item.sprite, 6);
}

}  // namespace
