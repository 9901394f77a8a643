// A picture that still holds the last frame is left as it is where the
// frame paints the same there: the picture must be the one a full repaint
// gives, and what a present sends must hold every pixel that changed.
#include <cstdint>
#include <random>
#include <vector>

#include "platform_fixture.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

// Random texels, some of them keyed away or half transparent where asked.
std::vector<uint32_t> random_texels(int width, int height, uint32_t seed, bool see_through) {
  std::mt19937 random(seed);
  std::vector<uint32_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (uint32_t& t : texels) {
    const uint32_t rgb = random() & 0xFFFFFFu;
    const uint32_t kind = see_through ? random() % 4 : 0;
    t = rgb | (kind == 1 ? 0u : kind == 2 ? 0x80000000u : 0xFF000000u);
  }
  return texels;
}

// What one frame shows: a stretched playfield with a sprite over it, the
// panel with a number on it, and maybe a sprite drawn over the panel.
struct Scene {
  const char* what;
  int number;
  float sprite_x;  // on the playfield, before the panel is drawn
  float late_x;    // over everything, after the panel; < 0: none
  bool panel_reloaded;
  // A pixel, and whether the present must leave it unsent.
  int probe_x;
  int probe_y;
  bool probe_unsent;
};

// One frame as the window showed it, and what its present sent.
struct Shown {
  std::vector<unsigned long> window;
  std::vector<tagRECT> sent;
};

bool inside(const std::vector<tagRECT>& areas, int x, int y) {
  for (const tagRECT& a : areas) {
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return true;
  }
  return false;
}

class FrameReuseTest : public PlatformTest {
 protected:
  void load_textures() {
    field_ = load("field.png", random_texels(64, 64, 1, false), 64, 64);
    sprite_ = load("sprite.png", random_texels(16, 16, 2, true), 16, 16);
    panel_ = load("panel.png", random_texels(192, 480, 3, false), 192, 480);
    glyphs_ = load("glyphs.png", random_texels(160, 16, 4, true), 160, 16);
  }

  void reload_panel() {
    LunaTexture::Release(panel_);
    panel_ = load("panel2.png", random_texels(192, 480, 5, false), 192, 480);
  }

  void quad(LSPRITE batch, LUNARECT dst, LUNARECT src, unsigned long colour = 0xFFFFFFFF) {
    LunaSprite::DrawSquare(batch, &dst, 0.0f, &src, colour, 1);
  }

  void draw(const Scene& scene) {
    const LSPRITE field = batch_with(field_);
    const LSPRITE sprite = batch_with(sprite_);
    const LSPRITE panel = batch_with(panel_);
    const LSPRITE glyphs = batch_with(glyphs_);
    const LSPRITE late = batch_with(sprite_);
    quad(field, rect(0, 0, 448, 480), rect(0, 0, 64, 64));
    quad(sprite, rect(scene.sprite_x, 200, 32, 32), rect(0, 0, 16, 16), 0xC0FFFFFF);
    quad(panel, rect(448, 0, 192, 480), rect(0, 0, 192, 480));
    int n = scene.number;
    for (int digit = 7; digit >= 0; --digit, n /= 10) {
      quad(glyphs, rect(static_cast<float>(480 + 16 * digit), 82, 16, 16),
           rect(static_cast<float>(16 * (n % 10)), 0, 16, 16));
    }
    if (scene.late_x >= 0.0f) quad(late, rect(scene.late_x, 300, 24, 24), rect(0, 0, 16, 16));
    Luna3D::Clear(CLEAR_TARGET, 0xFF102030, 1.0f, 0, nullptr);
    for (LSPRITE batch : {field, sprite, panel, glyphs, late}) {
      LunaSprite::UpdateBuffer(batch);
      LunaSprite::Rendering(batch);
      LunaSprite::Release(batch);
    }
  }

  // Draws and shows each scene in turn.
  std::vector<Shown> play(const Scene* scenes, std::size_t count) {
    load_textures();
    std::vector<Shown> shown(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (scenes[i].panel_reloaded) reload_panel();
      draw(scenes[i]);
      Luna3D::Refresh(nullptr);
      int w = 0;
      int h = 0;
      EXPECT_TRUE(LunaTest::ReadWindow(shown[i].window, w, h));
      EXPECT_TRUE(LunaTest::LastPresentedAreas(shown[i].sent));
    }
    for (LTEXTURE t : {field_, sprite_, panel_, glyphs_}) LunaTexture::Release(t);
    return shown;
  }

  LTEXTURE field_ = -1;
  LTEXTURE sprite_ = -1;
  LTEXTURE panel_ = -1;
  LTEXTURE glyphs_ = -1;
};

}  // namespace

TEST_F(FrameReuseTest, AKeptPictureIsTheFullRepaintAndItsChangesAreAllSent) {
  if (LunaTest::DrawPath() != "cpu") GTEST_SKIP() << "the CPU path's pictures";
  const Scene scenes[] = {
      {"the first frame", 0, 100, -1, false, 600, 400, false},
      {"nothing changes", 0, 100, -1, false, 600, 400, true},
      {"the number on the panel changes", 1234, 100, -1, false, 500, 90, false},
      {"the rest of the panel is kept", 1234, 100, -1, false, 600, 400, true},
      {"the sprite moves across the panel's edge", 1234, 430, -1, false, 440, 210, false},
      {"the panel hides the sprite's other part", 1234, 431, -1, false, 600, 210, true},
      {"a sprite drawn over the panel", 1234, 431, 560, false, 565, 305, false},
      {"the panel away from it is kept", 1234, 431, 561, false, 600, 100, true},
      {"the sprite over the panel goes", 1234, 431, -1, false, 565, 305, false},
      {"a sprite over the panel's edge by a few pixels", 1234, 431, 430, false, 450, 310, false},
      {"and gone again", 1234, 431, -1, false, 450, 310, false},
      {"the panel's texture is loaded anew", 1234, 431, -1, true, 600, 400, false},
      {"and then kept", 1234, 431, -1, false, 600, 400, true},
  };
  constexpr std::size_t COUNT = sizeof scenes / sizeof scenes[0];
  const std::vector<Shown> kept = play(scenes, COUNT);
  LunaTest::RepaintWholeFrames(true);
  const std::vector<Shown> full = play(scenes, COUNT);
  for (std::size_t i = 0; i < COUNT; ++i) {
    SCOPED_TRACE(scenes[i].what);
    ASSERT_EQ(kept[i].window.size(), static_cast<size_t>(WIDTH * HEIGHT));
    ASSERT_EQ(kept[i].window, full[i].window);
    EXPECT_EQ(inside(kept[i].sent, scenes[i].probe_x, scenes[i].probe_y), !scenes[i].probe_unsent);
    for (int y = 0; y < HEIGHT && i > 0; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const size_t at = static_cast<size_t>(y * WIDTH + x);
        if (full[i - 1].window[at] != full[i].window[at]) {
          ASSERT_TRUE(inside(kept[i].sent, x, y)) << x << "," << y;
        }
      }
    }
  }
}

namespace {

class WindowReuseTest : public PlatformTest {
 protected:
  // The panel: an opaque picture on the right, and a small mark on it.
  void draw_panel(LTEXTURE panel_texture, float mark_y) {
    const LSPRITE panel = batch_with(panel_texture);
    LunaSprite::ResetBuffer(panel);
    LUNARECT dst = rect(448, 0, 192, 480);
    LUNARECT src = rect(0, 0, 16, 16);
    LunaSprite::DrawSquare(panel, &dst, 0.0f, &src, 0xFFFFFFFF, 1);
    LUNARECT mark = rect(500, mark_y, 16, 16);
    LunaSprite::DrawSquare(panel, &mark, 0.0f, &src, 0xFF8080FF, 1);
    LunaSprite::UpdateBuffer(panel);
    Luna3D::Clear(CLEAR_TARGET, BACKGROUND, 1.0f, 0, nullptr);
    LunaSprite::Rendering(panel);
    LunaSprite::Release(panel);
  }

  // Shows the frame drawn; the window's picture, and what was sent.
  void show(std::vector<unsigned long>& window) {
    Luna3D::Refresh(nullptr);
    int w = 0;
    int h = 0;
    ASSERT_TRUE(LunaTest::ReadWindow(window, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_TRUE(LunaTest::LastPresentedAreas(sent_));
  }

  bool sent_whole() const {
    return sent_.size() == 1 && sent_[0].left == 0 && sent_[0].top == 0 && sent_[0].right == 640 &&
           sent_[0].bottom == 480;
  }

  std::vector<tagRECT> sent_;
};

std::vector<uint32_t> squares(uint32_t a, uint32_t b) {
  std::vector<uint32_t> texels(16 * 16);
  for (int i = 0; i < 256; ++i) texels[static_cast<size_t>(i)] = (i / 16 + i) % 2 ? a : b;
  return texels;
}

}  // namespace

TEST_F(WindowReuseTest, AnExposedOrRemadeWindowGetsTheWholePicture) {
  if (LunaTest::DrawPath() != "cpu") GTEST_SKIP() << "the CPU path's presents";
  const LTEXTURE texture = load("panel.png", squares(0xFF2040C0, 0xFFC0C0C0), 16, 16);
  std::vector<unsigned long> first;
  std::vector<unsigned long> again;
  draw_panel(texture, 100);
  show(first);
  draw_panel(texture, 100);
  show(again);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(again, first);

  LunaTest::PushWindowExposed();
  draw_panel(texture, 100);
  show(again);
  EXPECT_TRUE(sent_whole());

  // A window surface made anew holds nothing of the picture.
  LunaTest::ResizeWindow(1280, 960);
  Luna::WaitForMsgLoop(false);
  LunaTest::ResizeWindow(640, 480);
  Luna::WaitForMsgLoop(false);
  // Shown once with nothing drawn: the new surface is chosen, still empty.
  Luna3D::Refresh(nullptr);
  draw_panel(texture, 100);
  show(again);
  EXPECT_TRUE(sent_whole());
  EXPECT_EQ(again, first);
}

TEST_F(WindowReuseTest, ATextureLoadedAnewIsDrawnAnew) {
  if (LunaTest::DrawPath() != "cpu") GTEST_SKIP() << "the CPU path's presents";
  std::vector<unsigned long> window;
  LTEXTURE texture = load("one.png", squares(0xFF2040C0, 0xFFC0C0C0), 16, 16);
  draw_panel(texture, 100);
  show(window);
  draw_panel(texture, 120);
  show(window);
  EXPECT_FALSE(sent_whole());
  ASSERT_FALSE(sent_.empty());
  // Released and loaded again, its texels may well land where the old
  // ones were.
  LunaTexture::Release(texture);
  texture = load("two.png", squares(0xFFE0A000, 0xFF006000), 16, 16);
  draw_panel(texture, 120);
  show(window);
  // Each texel is 12 x 30 pixels of the panel.
  EXPECT_EQ(window[static_cast<size_t>(400 * 640 + 600)] & 0xFFFFFF, 0xE0A000u);
  EXPECT_EQ(window[static_cast<size_t>(400 * 640 + 612)] & 0xFFFFFF, 0x006000u);
}
