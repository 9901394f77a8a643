// An opaque base quad with a quad of one alpha turned over it in the same
// batch, as the playfield's background and its overlay are drawn: the CPU
// canvas keeps what the overlay leaves of the base from frame to frame
// instead of painting the base. The picture must be the one painted quad
// by quad, which the same batch gives when drawn a call a quad, and must
// follow every change of the base, the alpha and the layout.
#include "platform_fixture.h"

namespace {

constexpr unsigned long WHITE = 0xFFFFFFFF;
constexpr unsigned long PANEL = 0xFF3060A0;

// Opaque texels of many colours, the base's half left and the overlay's
// right, as the game's background texture has them.
std::vector<uint32_t> opaque_pattern(int width, int height) {
  std::vector<uint32_t> texels(static_cast<size_t>(width * height));
  uint32_t state = 12345;
  for (uint32_t& texel : texels) {
    state = state * 1103515245u + 12345u;
    texel = 0xFF000000 | (state >> 8 & 0x00FFFFFF);
    if (texel == 0xFF00FF00) texel ^= 1;  // the colour key would drop it
  }
  return texels;
}

struct Layout {
  const char* what;
  LUNARECT base;     // where the base is drawn
  LUNARECT overlay;  // the overlay's square before it is turned
  bool panel;        // an opaque quad over part of both, drawn after them
};

struct Look {
  unsigned long angle;
  unsigned long alpha;
};

class FadedBaseTest : public PlatformTest {
 protected:
  // The base and overlay in one batch, drawn in one call (`together`) or
  // a call a quad.
  void draw(LTEXTURE texture, int width, int height, const Layout& layout, const Look& look,
            bool together) {
    LunaTest::DrawQuadByQuad(!together);
    // Each frame painted whole: none of it left as the frame before was.
    LunaTest::RepaintWholeFrames(true);
    const LSPRITE background = batch_with(texture);
    const LSPRITE panel = batch_with(texture);
    const float half = static_cast<float>(width) / 2.0f;
    LUNARECT base_src = rect(0, 0, half, static_cast<float>(height));
    LUNARECT overlay_src = rect(half, 0, half, static_cast<float>(height));
    LunaSprite::ResetBuffer(background);
    LUNARECT base = layout.base;
    LunaSprite::DrawSquare(background, &base, 100, &base_src, WHITE, 1);
    LUNARECT overlay = layout.overlay;
    LunaSprite::DrawSquareRotate(background, &overlay, 101, &overlay_src,
                                 look.alpha << 24 | 0x00FFFFFF, look.angle, 1);
    LunaSprite::UpdateBuffer(background);
    LunaSprite::ResetBuffer(panel);
    LUNARECT panel_dst = rect(448, 0, 192, 480);
    LUNARECT panel_src = rect(0, 0, 1, 1);
    LunaSprite::DrawSquare(panel, &panel_dst, 5, &panel_src, PANEL, 1);
    LunaSprite::UpdateBuffer(panel);
    if (layout.panel) {
      render({background, panel});
    } else {
      render({background});
    }
    LunaSprite::Release(panel);
    LunaSprite::Release(background);
    LunaTest::DrawQuadByQuad(false);
    LunaTest::RepaintWholeFrames(false);
  }

  // Every case drawn both ways, in turn, so that what is kept between
  // frames meets each change: the first mismatching pixel is reported.
  void expect_alike(LTEXTURE texture, int width, int height, const Layout* layouts,
                    size_t layout_count, const Look* looks, size_t look_count) {
    for (size_t l = 0; l < layout_count; ++l) {
      for (size_t k = 0; k < look_count; ++k) {
        SCOPED_TRACE(std::string(layouts[l].what) + ", angle " + std::to_string(looks[k].angle) +
                     ", alpha " + std::to_string(looks[k].alpha));
        draw(texture, width, height, layouts[l], looks[k], false);
        const std::vector<unsigned long> apart = pixels_;
        draw(texture, width, height, layouts[l], looks[k], true);
        size_t first_wrong = 0;
        while (first_wrong < apart.size() && apart[first_wrong] == pixels_[first_wrong])
          ++first_wrong;
        ASSERT_EQ(first_wrong, apart.size())
            << "pixel (" << first_wrong % static_cast<size_t>(width_) << ", "
            << first_wrong / static_cast<size_t>(width_) << "): " << std::hex
            << pixels_[first_wrong] << " painted together, " << apart[first_wrong] << " apart";
      }
    }
  }
};

// The game's own layout first; then a base away from the picture's
// corner, an overlay that does not hold all of the base (painted as
// usual), and one that reaches past the picture's edges.
const Layout layouts[] = {
    {"the playfield", {0, 0, 448, 480}, {224 - 350, 240 - 350, 700, 700}, true},
    {"the playfield, no panel", {0, 0, 448, 480}, {224 - 350, 240 - 350, 700, 700}, false},
    {"a base in the middle", {150.25f, 90.5f, 201, 163}, {100, 20, 300, 300}, false},
    {"an overlay that leaves a corner", {100, 100, 200, 200}, {90, 90, 230, 230}, false},
    {"a panel over part of the base", {300, 50, 250, 300}, {250, 0, 350, 400}, true},
};

// Alphas 0 and 1, a half and the faintest fade; the looks return to
// earlier alphas after a third one has taken a kept picture's place.
const Look looks[] = {{100, 128}, {200, 127}, {300, 128},  {400, 1},     {500, 128},
                      {0, 254},   {8192, 0},  {16384, 60}, {40000, 200}, {65436, 127}};

}  // namespace

TEST_F(FadedBaseTest, PaintsWhatTheBaseAndOverlayPaintInTurn) {
  const LTEXTURE texture = load("background.png", opaque_pattern(128, 64), 128, 64);
  ASSERT_NE(texture, -1);
  expect_alike(texture, 128, 64, layouts, std::size(layouts), looks, std::size(looks));
}

// Texel rows of a length other than a power of two take the way every
// texture can.
TEST_F(FadedBaseTest, PaintsTheSameFromAnyTexture) {
  const LTEXTURE texture = load("odd.png", opaque_pattern(96, 40), 96, 40);
  ASSERT_NE(texture, -1);
  expect_alike(texture, 96, 40, layouts, 3, looks, 6);
}

// A texture loaded again into the base's place paints its new texels.
TEST_F(FadedBaseTest, FollowsATextureLoadedAgain) {
  const Layout& playfield = layouts[0];
  const Look look{100, 128};
  LTEXTURE texture = load("background.png", opaque_pattern(128, 64), 128, 64);
  ASSERT_NE(texture, -1);
  draw(texture, 128, 64, playfield, look, true);
  const std::vector<unsigned long> before = pixels_;
  LunaTexture::Release(texture);
  std::vector<uint32_t> grey(128 * 64, 0xFF808080);
  texture = load("background.png", grey, 128, 64);
  ASSERT_NE(texture, -1);
  draw(texture, 128, 64, playfield, look, false);
  const std::vector<unsigned long> apart = pixels_;
  draw(texture, 128, 64, playfield, look, true);
  EXPECT_NE(pixels_, before);
  EXPECT_EQ(pixels_, apart);
}
