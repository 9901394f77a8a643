// The picture a browser page is handed: the CPU canvas's ARGB words as an
// ImageData's RGBA bytes, red first, every pixel opaque, and the band of
// rows that changed since the frame before, which the page alone redraws.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/web/page_picture.h"

namespace {

using luna_internal::page_picture_from_argb;
using luna_internal::page_picture_update;
using luna_internal::RowBand;

using Bytes = std::array<std::uint8_t, 4>;

Bytes bytes_of(std::uint32_t word) {
  Bytes bytes;
  std::memcpy(bytes.data(), &word, sizeof word);
  return bytes;
}

TEST(PagePicture, EveryPixelBecomesItsRgbaBytesOpaque) {
  struct Case {
    std::uint32_t argb;
    Bytes rgba;
  };
  const Case cases[] = {
      {0xFFFF0000, {0xFF, 0x00, 0x00, 0xFF}},  // red
      {0xFF00FF00, {0x00, 0xFF, 0x00, 0xFF}},  // green
      {0xFF0000FF, {0x00, 0x00, 0xFF, 0xFF}},  // blue
      {0xFF123456, {0x12, 0x34, 0x56, 0xFF}},
      // What the compositor leaves in the top byte is not the page's alpha.
      {0x00ABCDEF, {0xAB, 0xCD, 0xEF, 0xFF}},
      {0x80000000, {0x00, 0x00, 0x00, 0xFF}},
  };
  std::vector<std::uint32_t> argb;
  for (const Case& c : cases) argb.push_back(c.argb);
  std::vector<std::uint32_t> rgba(argb.size());
  page_picture_from_argb(argb.data(), rgba.data(), argb.size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    EXPECT_EQ(bytes_of(rgba[i]), cases[i].rgba) << "pixel " << std::hex << argb[i];
  }
}

// A row of any length is converted whole, and nothing after it is written
// (a vectorised loop must finish the pixels short of a whole step itself).
TEST(PagePicture, ConvertsExactlyTheCountGiven) {
  constexpr std::uint32_t UNTOUCHED = 0x5A5A5A5A;
  for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 17u, 640u}) {
    std::vector<std::uint32_t> argb(count);
    for (std::size_t i = 0; i < count; ++i) argb[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> rgba(count + 4, UNTOUCHED);
    page_picture_from_argb(argb.data(), rgba.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const Bytes expected{static_cast<std::uint8_t>(0), static_cast<std::uint8_t>(i >> 8),
                           static_cast<std::uint8_t>(i), 0xFF};
      ASSERT_EQ(bytes_of(rgba[i]), expected) << "pixel " << i << " of " << count;
    }
    for (std::size_t i = count; i < rgba.size(); ++i) EXPECT_EQ(rgba[i], UNTOUCHED) << count;
  }
}

// A row converted again into the words it made before has not changed;
// one pixel of it that differs, even in its top byte alone, has.
TEST(PagePicture, TellsWhetherARowChanged) {
  std::vector<std::uint32_t> argb(640, 0xFF336699u);
  std::vector<std::uint32_t> rgba(640, 0);
  EXPECT_TRUE(page_picture_from_argb(argb.data(), rgba.data(), argb.size()));
  EXPECT_FALSE(page_picture_from_argb(argb.data(), rgba.data(), argb.size()));
  // The compositor's alpha is not shown: the page's pixel is the same.
  argb[639] = 0x00336699u;
  EXPECT_FALSE(page_picture_from_argb(argb.data(), rgba.data(), argb.size()));
  argb[639] = 0xFF336698u;
  EXPECT_TRUE(page_picture_from_argb(argb.data(), rgba.data(), argb.size()));
}

TEST(PagePicture, TheBandRunsFromTheFirstChangedRowToTheLast) {
  constexpr int WIDTH = 8;
  constexpr int HEIGHT = 12;
  struct Case {
    const char* what;
    std::vector<int> changed_rows;
    RowBand band;
  };
  const Case cases[] = {
      {"nothing moved", {}, {0, 0}},
      {"one row", {5}, {5, 6}},
      {"the top row", {0}, {0, 1}},
      {"the bottom row", {HEIGHT - 1}, {HEIGHT - 1, HEIGHT}},
      {"two rows apart: the rows between are put again", {2, 9}, {2, 10}},
      {"every row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, HEIGHT}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> argb(WIDTH * HEIGHT, 0xFF102030u);
    std::vector<std::uint32_t> rgba(argb.size(), 0);
    const RowBand first = page_picture_update(argb.data(), rgba.data(), WIDTH, HEIGHT);
    EXPECT_EQ(first.top, 0) << c.what;
    EXPECT_EQ(first.bottom, HEIGHT) << c.what << ": a first frame over an empty buffer is whole";
    for (int row : c.changed_rows) argb[row * WIDTH + (row % WIDTH)] = 0xFFFFFFFFu;
    const RowBand band = page_picture_update(argb.data(), rgba.data(), WIDTH, HEIGHT);
    EXPECT_EQ(band.top, c.band.top) << c.what;
    EXPECT_EQ(band.bottom, c.band.bottom) << c.what;
    // The buffer holds the new picture whole, the rows outside the band too.
    std::vector<std::uint32_t> fresh(argb.size(), 0);
    page_picture_update(argb.data(), fresh.data(), WIDTH, HEIGHT);
    EXPECT_EQ(rgba, fresh) << c.what;
  }
}

}  // namespace
