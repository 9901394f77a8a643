// The window's scale on a desktop: the headless display is 1024x768, so
// a 640x480 picture fits it only once; a larger scale is lowered to 1 with
// one line saying so, and the window stays 640x480. A scale beyond the
// largest is taken as the largest.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

int line_count(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

TEST(WindowScaleOnTheDesktop, AScaleThatDoesNotFitIsLoweredWithOneLine) {
  const struct {
    long asked;
    const char* said;
  } cases[] = {
      {1, ""},
      {2,
       "Velquor: window scale 2 (1280x960) does not fit the desktop (1024x768): using scale 1\n"},
      {32,
       "Velquor: window scale 32 (20480x15360) does not fit the desktop (1024x768): using scale "
       "1\n"},
      // Beyond the largest scale, up to where the window's size would no
      // longer be a number: taken as the largest.
      {40,
       "Velquor: window scale 32 (20480x15360) does not fit the desktop (1024x768): using scale "
       "1\n"},
      {std::numeric_limits<long>::max(),
       "Velquor: window scale 32 (20480x15360) does not fit the desktop (1024x768): using scale "
       "1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    LunaTest::BootOptions options;
    options.window_scale = c.asked;
    testing::internal::CaptureStderr();
    const bool booted = LunaTest::Boot(options);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(booted) << said;
    int width = 0;
    int height = 0;
    LunaTest::WindowSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(said, c.said);
    EXPECT_LE(line_count(said), 1);
    LunaTest::Shutdown();
  }
}

}  // namespace
