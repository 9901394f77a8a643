// The picture a browser page is handed: the CPU canvas's ARGB words as an
// ImageData's RGBA bytes, red first, every pixel opaque.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/web/page_picture.h"

namespace {

using luna_internal::page_picture_from_argb;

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

}  // namespace
