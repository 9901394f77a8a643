// How the layer chooses its drawing path, and how the CPU path shows its
// picture in a window of any size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "platform/run/layer_options.h"

namespace {

// Sets SDL_RENDER_DRIVER (null: unset) for its life, then puts it back.
class RenderDriverVariable {
 public:
  explicit RenderDriverVariable(const char* value) {
    const char* before = std::getenv("SDL_RENDER_DRIVER");
    was_set_ = before != nullptr;
    if (was_set_) before_ = before;
    if (value == nullptr) {
      unsetenv("SDL_RENDER_DRIVER");
    } else {
      setenv("SDL_RENDER_DRIVER", value, 1);
    }
  }
  ~RenderDriverVariable() {
    if (was_set_) {
      setenv("SDL_RENDER_DRIVER", before_.c_str(), 1);
    } else {
      unsetenv("SDL_RENDER_DRIVER");
    }
  }
  RenderDriverVariable(const RenderDriverVariable&) = delete;
  RenderDriverVariable& operator=(const RenderDriverVariable&) = delete;

 private:
  bool was_set_ = false;
  std::string before_;
};

// The path the device starts with when `renderer` is asked for (as a test
// or the --renderer option asks) and SDL_RENDER_DRIVER is `variable`.
std::string path_chosen(const std::string& renderer, const char* variable) {
  const RenderDriverVariable set(variable);
  LunaTest::BootOptions options;
  options.render_driver = renderer;
  std::string path = "no window";
  if (LunaTest::Boot(options)) {
    Luna::SetUseOption(OPTION_DIRECT3D);
    path = Luna::Start() ? LunaTest::DrawPath() : "no device";
    Luna::End();
  }
  LunaTest::Shutdown();
  return path;
}

}  // namespace

TEST(DrawPathTest, WhatIsAskedForDecidesAndTheVariableOnlyWhenNothingIs) {
  struct Case {
    const char* renderer;
    const char* variable;
    const char* path;
  };
  // This machine has no GPU render node, so the layer's own choice is the
  // CPU; the GPU path here runs Mesa's software OpenGL, which only a request
  // gets.
  const Case cases[] = {
      {"", nullptr, "cpu"},          {"", "software", "cpu"},
      {"", "opengl", "gpu"},         {"cpu", "opengl", "cpu"},
      {"gpu", "software", "gpu"},    {"software", nullptr, "cpu"},
      {"opengl", "software", "gpu"}, {"no-such-renderer", nullptr, "no device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.renderer) + " / " + (c.variable ? c.variable : "(unset)"));
    const std::string path = path_chosen(c.renderer, c.variable);
    if (std::string(c.path) == "gpu" && path == "no device") continue;  // no GL library here
    EXPECT_EQ(path, c.path);
  }
}

TEST(DrawPathTest, ARenderNodeWhoseOpenGLIsASoftwareRasteriserGetsTheCpuPath) {
  // A render node that is there, as a virtual machine's would be; the only
  // OpenGL here is Mesa's llvmpipe (or none at all).
  char pattern[] = "/tmp/velquor-dri-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  ASSERT_EQ(std::system(("touch " + folder + "/renderD128").c_str()), 0);
  const RenderDriverVariable unset(nullptr);
  LunaTest::BootOptions options;
  options.render_node_folder = folder;
  ASSERT_TRUE(LunaTest::Boot(options));
  Luna::SetUseOption(OPTION_DIRECT3D);
  EXPECT_TRUE(Luna::Start());
  EXPECT_EQ(LunaTest::DrawPath(), "cpu");
  std::vector<unsigned long> pixels;
  int width = 0;
  int height = 0;
  Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
  ASSERT_TRUE(LunaTest::ReadPixels(pixels, width, height));
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x000080u);
  Luna::End();
  LunaTest::Shutdown();
  std::system(("rm -rf " + folder).c_str());
}

TEST(DrawPathTest, LayerOptionsAreTakenOutAndTheRestKeepTheirOrder) {
  struct Case {
    std::vector<const char*> argv;
    bool accepted;
    std::string renderer;
    bool verbose;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{"velquor"}, true, "", false, {"velquor"}},
      {{"velquor", "--renderer", "cpu", "--replay", "f"},
       true,
       "cpu",
       false,
       {"velquor", "--replay", "f"}},
      {{"velquor", "--verbose", "--renderer=gpu"}, true, "gpu", true, {"velquor"}},
      {{"velquor", "--record", "x", "--verbose"}, true, "", true, {"velquor", "--record", "x"}},
      // A value is the next argument, whatever it is, for the game's options too.
      {{"velquor", "--record", "--verbose", "--renderer=cpu"},
       true,
       "cpu",
       false,
       {"velquor", "--record", "--verbose"}},
      {{"velquor", "--window-scale=2", "--renderer", "--verbose"}, false, "", false, {}},
      {{"velquor", "--renderer", "opengl"}, false, "", false, {}},
      {{"velquor", "--renderer=fast"}, false, "", false, {}},
      {{"velquor", "--renderer"}, false, "", false, {}},
      {{"velquor", "--renderer="}, false, "", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
    luna_internal::LayerOptions options;
    std::vector<char*> rest;
    std::string error;
    const bool accepted = luna_internal::take_layer_options(static_cast<int>(argv.size()),
                                                            argv.data(), options, rest, error);
    SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "(none)");
    EXPECT_EQ(accepted, c.accepted);
    if (!accepted) {
      EXPECT_NE(error.find("gpu or cpu"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(options.renderer, c.renderer);
    EXPECT_EQ(options.verbose, c.verbose);
    ASSERT_EQ(rest.size(), c.rest.size() + 1);  // and a null at the end
    for (std::size_t i = 0; i < c.rest.size(); ++i) EXPECT_EQ(rest[i], c.rest[i]);
    EXPECT_EQ(rest.back(), nullptr);
  }
}

TEST(DrawPathTest, CpuPathScalesThePictureByWholeFactorsCentredWithBlackBars) {
  LunaTest::BootOptions options;
  options.render_driver = "cpu";
  ASSERT_TRUE(LunaTest::Boot(options));
  Luna::SetUseOption(OPTION_DIRECT3D);
  ASSERT_TRUE(Luna::Start());
  struct Case {
    int width, height;
    int scale, left, top;
  };
  const Case cases[] = {
      {640, 480, 1, 0, 0},
      {1280, 960, 2, 0, 0},
      {1400, 1000, 2, 60, 20},
      {1920, 1080, 2, 320, 60},
      {2000, 1500, 3, 40, 30},
      {700, 480, 1, 30, 0},
      // Back to the picture's own size, on a window surface made anew.
      {640, 480, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    LunaTest::ResizeWindow(c.width, c.height);
    Luna::WaitForMsgLoop(false);
    // The picture: dark blue, with a red pixel in each corner.
    Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
    for (int corner = 0; corner < 4; ++corner) {
      const long x = corner % 2 == 0 ? 0 : 639;
      const long y = corner / 2 == 0 ? 0 : 479;
      tagRECT dot{x, y, x + 1, y + 1};
      Luna3D::Clear(CLEAR_TARGET, 0xFFFF0000, 1.0f, 0, &dot);
    }
    Luna3D::Refresh(nullptr);
    std::vector<unsigned long> window;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(LunaTest::ReadWindow(window, width, height));
    ASSERT_EQ(width, c.width);
    ASSERT_EQ(height, c.height);
    auto at = [&](int x, int y) {
      return window[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF;
    };
    const int right = c.left + 640 * c.scale;
    const int bottom = c.top + 480 * c.scale;
    // Each corner texel is a square of scale x scale pixels.
    for (int d = 0; d < c.scale; ++d) {
      EXPECT_EQ(at(c.left + d, c.top + d), 0xFF0000u);
      EXPECT_EQ(at(right - 1 - d, bottom - 1 - d), 0xFF0000u);
    }
    EXPECT_EQ(at(c.left + c.scale, c.top + c.scale), 0x000080u);
    // The bars, where there are any (a pixel off the picture reads as it).
    const unsigned long left_bar = c.left > 0 ? at(c.left - 1, c.top) : 0;
    const unsigned long top_bar = c.top > 0 ? at(c.left, c.top - 1) : 0;
    const unsigned long right_bar = right < width ? at(right, bottom - 1) : 0;
    const unsigned long bottom_bar = bottom < height ? at(right - 1, bottom) : 0;
    EXPECT_EQ(left_bar | top_bar | right_bar | bottom_bar, 0u);
  }
  Luna::End();
  LunaTest::Shutdown();
}
