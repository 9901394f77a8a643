// Starting and stopping the library layer without the program entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "png_writer.h"

// Boot accepts the unknown renderer name; the failure shows only at Start, as a false return and a
// line on stderr. The calls after it check that the layer can still be used and closed down with
// no device behind it.
TEST(StartTest, VideoDeviceThatCannotStartFailsTheStartAndDrawsNothing) {
  LunaTest::BootOptions options;
  options.render_driver = "no-such-renderer";
  ASSERT_TRUE(LunaTest::Boot(options));
  // The capture spans Start alone, so the text searched below can't come from Boot or from the
  // drawing calls.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Luna::Start());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("video device"), std::string::npos) << said;
  // Nothing draws, and nothing breaks either.
  EXPECT_FALSE(Luna3D::BeginScene());
  EXPECT_EQ(LunaTexture::CreateFromFile("myship01.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00), -1);
  std::vector<unsigned long> pixels;
  int width = 0;
  int height = 0;
  EXPECT_FALSE(LunaTest::ReadPixels(pixels, width, height));
  Luna3D::Refresh(nullptr);
  Luna::End();
  LunaTest::Shutdown();
}

// The first renderer that starts supplies the reference picture, and each later one is compared
// with it pixel by pixel. A renderer that can't start is passed over without failing the test.
TEST(StartTest, EveryRendererThatStartsDrawsTheSamePicture) {
  // The software renderer always exists; the OpenGL ones only where a GL
  // library can be loaded, and are skipped elsewhere.
  std::vector<unsigned long> reference;
  // Software stands first so that its picture becomes the reference for the OpenGL ones.
  for (const char* renderer : {"software", "opengl", "opengles2"}) {
    LunaTest::BootOptions options;
    options.render_driver = renderer;
    ASSERT_TRUE(LunaTest::Boot(options));
    Luna::SetUseOption(OPTION_DIRECT3D);
    if (Luna::Start()) {
      Luna3D::SetColorkeyEnable(true);
      Luna3D::SetBlendingType(BLEND_NORMAL);
      const LTEXTURE texture =
          LunaTexture::CreateFromFile("myship01.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00);
      const LSPRITE sprite = LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false);
      LunaSprite::AttatchTexture(sprite, 0, texture);
      LUNARECT dst{100.5f, 50, 32, 48};  // a half pixel: snapped alike everywhere
      LUNARECT src{0, 0, 32, 48};
      LunaSprite::DrawSquare(sprite, &dst, 0, &src, 0xFFFFFFFF, 1);
      LunaSprite::UpdateBuffer(sprite);
      Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
      LunaSprite::Rendering(sprite);
      std::vector<unsigned long> pixels;
      int width = 0;
      int height = 0;
      ASSERT_TRUE(LunaTest::ReadPixels(pixels, width, height));
      if (reference.empty()) {
        reference = pixels;
      } else {
        size_t differing = 0;
        // Each comparison adds 0 or 1, so a mismatch is reported once, as a count with the
        // renderer's name, not once per pixel.
        for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != reference[i];
        EXPECT_EQ(differing, 0u) << renderer;
      }
    }
    // Runs whether or not Start succeeded, so the next renderer gets a Boot of its own.
    Luna::End();
    LunaTest::Shutdown();
  }
  // Without this the test would pass having compared nothing if no renderer started.
  EXPECT_FALSE(reference.empty());
}

TEST(StartTest, TextureWiderThanTheRendererAllowsGivesNoTexture) {
  // The OpenGL renderer here takes at most 16384 texels a side; without it
  // there is no known limit to go past.
  LunaTest::BootOptions options;
  options.render_driver = "opengl";
  ASSERT_TRUE(LunaTest::Boot(options));
  Luna::SetUseOption(OPTION_DIRECT3D);
  if (!Luna::Start()) {
    // GTEST_SKIP returns from the test at once, so the shutdown has to come before it.
    LunaTest::Shutdown();
    GTEST_SKIP() << "no OpenGL renderer";
  }
  // mkdtemp writes the folder's real name over the six X's, so this must be a writable array.
  char pattern[] = "/tmp/velquor-start-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  ASSERT_EQ(system(("mkdir -p " + root + "/texture").c_str()), 0);
  LunaTest::SetDataRoot(root);
  // Four times the 16384 limit, but the image is one row high, so it holds just 65536 texels.
  const int too_wide = 65536;
  png_writer::write_file(
      root + "/texture/wide.png",
      png_writer::encode(std::vector<uint32_t>(too_wide, 0xFFFFFFFF), too_wide, 1));
  png_writer::write_file(root + "/texture/fits.png",
                         png_writer::encode(std::vector<uint32_t>(1024, 0xFFFFFFFF), 1024, 1));
  testing::internal::CaptureStderr();
  EXPECT_EQ(LunaTexture::CreateFromFile("wide.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("wide.png"), std::string::npos) << said;
  // The narrow file loads from the same folder, which shows that the width caused the refusal
  // above and not the path or the encoder.
  EXPECT_NE(LunaTexture::CreateFromFile("fits.png", FORMAT_TEXTURE_ALPHA, 0xFF00FF00), -1);
  Luna::End();
  LunaTest::Shutdown();
  system(("rm -rf " + root).c_str());
}
