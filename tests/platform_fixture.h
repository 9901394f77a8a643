// A booted, headless library layer for drawing and message tests, with a
// private texture folder the test fills with generated PNG files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "png_writer.h"

// Gives each test a running layer, a fresh temporary folder, and helpers that lead from ARGB words
// to a picture read back. A test writes a PNG and loads it, ties the texture to a sprite batch,
// fills the batch and hands it to render, which copies the frame into pixels_. After that, pixel
// and near_color judge single points of that copy, so they tell of the last render call and of
// nothing drawn since.
class PlatformTest : public ::testing::Test {
 protected:
  static constexpr unsigned long BACKGROUND = 0xFF000000;
  static constexpr unsigned long KEY = 0xFF00FF00;

  void SetUp() override {
    ASSERT_TRUE(LunaTest::Boot());
    Luna::SetUseOption(OPTION_DIRECT3D);
    ASSERT_TRUE(Luna::Start());
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/velquor-platform-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    ASSERT_EQ(system(("mkdir -p " + root_ + "/texture/sub").c_str()), 0);
    LunaTest::SetDataRoot(root_);
    Luna3D::SetColorkeyEnable(true);
    Luna3D::SetBlendingType(BLEND_NORMAL);
  }

  void TearDown() override {
    Luna::End();
    LunaTest::Shutdown();
    // TearDown also runs when SetUp stopped at a failed assertion; root_ is still empty if that
    // came before the folder was made, and there is nothing to remove.
    if (!root_.empty()) system(("rm -rf " + root_).c_str());
  }

  // Writes texture/<name> from ARGB words.
  void write_texture(const std::string& name, const std::vector<uint32_t>& argb, int width,
                     int height) {
    png_writer::write_file(root_ + "/texture/" + name, png_writer::encode(argb, width, height));
  }

  void write_raw(const std::string& name, const std::vector<uint8_t>& bytes) {
    png_writer::write_file(root_ + "/texture/" + name, bytes);
  }

  LTEXTURE load(const std::string& name, const std::vector<uint32_t>& argb, int width, int height) {
    write_texture(name, argb, width, height);
    return LunaTexture::CreateFromFile(name.c_str(), FORMAT_TEXTURE_ALPHA, KEY);
  }

  LSPRITE batch_with(LTEXTURE texture, unsigned long capacity = 600) {
    LSPRITE sprite = LunaSprite::Create(capacity, PRIMITIVE_SCREEN_TEXTURED, false);
    LunaSprite::AttatchTexture(sprite, 0, texture);
    return sprite;
  }

  // Clears to the background and renders the batches in the given order.
  void render(const std::vector<LSPRITE>& order) {
    Luna3D::Refresh(nullptr);
    Luna3D::Clear(CLEAR_TARGET, BACKGROUND, 1.0f, 0, nullptr);
    for (LSPRITE sprite : order) LunaSprite::Rendering(sprite);
    // A failed assertion here leaves only render, so the calling test carries on with whatever
    // pixels_ holds.
    ASSERT_TRUE(LunaTest::ReadPixels(pixels_, width_, height_));
  }

  // Rows lie one after another: in a picture 640 wide, (3, 2) is index 1283. The point must lie
  // inside the last picture rendered.
  unsigned long pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

  static int channel(unsigned long argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
  }

  // Red, green and blue each within `tolerance` levels.
  static ::testing::AssertionResult near_color(unsigned long actual, unsigned long expected,
                                               int tolerance = 3) {
    // Alpha is not compared. With the default tolerance 0x10 matches 0x13 but not 0x14.
    for (int shift : {16, 8, 0}) {
      if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) {
        return ::testing::AssertionFailure()
               << std::hex << "0x" << actual << " is not near 0x" << expected;
      }
    }
    return ::testing::AssertionSuccess();
  }

  static LUNARECT rect(float x, float y, float w, float h) { return LUNARECT{x, y, w, h}; }

  std::string root_;
  std::vector<unsigned long> pixels_;
  int width_ = 0;
  int height_ = 0;
};
