// overlay_run [frames]: what the turned background overlay costs the CPU
// path to composite. Each frame draws the play screen's background as the
// game does (the stretched base picture, the 700x700 overlay turned about
// the playfield's centre, faded, and the opaque panel that hides its right
// part), on a 640x480 picture, offscreen. Frames with the overlay and
// frames without it take turns, at each of several opacities and with the
// angle stepping as in play; the overlay's cost is the difference of each
// pair of frames' compositing time. Prints, per opacity, the compositing
// with and without it and the overlay's cost (min/median/max).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_start.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

constexpr int DEFAULT_FRAMES = 300;
constexpr int WARM_UP_FRAMES = 20;
constexpr unsigned long KEY = 0xFF00FF00;
constexpr unsigned long ANGLE_STEP = 100;  // a frame's turn in play
// The opacities the overlay swings about in play (it never reaches 1),
// and a faint one.
const float opacities[] = {0.25f, 0.6f, 0.99f};

struct Batches {
  LSPRITE background;
  LSPRITE panel;
};

unsigned long white_at(float opacity) {
  return static_cast<unsigned long>(opacity * 255.0f) << 24 | 0x00FFFFFF;
}

// One frame of the play screen's background, composited and shown.
void draw_frame(const Batches& b, bool overlay, float opacity, unsigned long angle) {
  Luna3D::Clear(CLEAR_TARGET, 0xFF000000, 1.0f, 0, nullptr);
  LunaSprite::ResetBuffer(b.background);
  LUNARECT base_dst{0, 0, 448, 480};
  LUNARECT base_src{0, 0, 256, 256};
  LunaSprite::DrawSquare(b.background, &base_dst, 100, &base_src, 0xFFFFFFFF, 1);
  if (overlay) {
    LUNARECT dst{224 - 350, 240 - 350, 700, 700};
    LUNARECT src{256, 0, 256, 256};
    LunaSprite::DrawSquareRotate(b.background, &dst, 101, &src, white_at(opacity), angle, 1);
  }
  LunaSprite::UpdateBuffer(b.background);
  LunaSprite::ResetBuffer(b.panel);
  LUNARECT panel_dst{448, 0, 192, 480};
  LUNARECT panel_src{320, 0, 192, 480};
  LunaSprite::DrawSquare(b.panel, &panel_dst, 5, &panel_src, 0xFFFFFFFF, 1);
  LunaSprite::UpdateBuffer(b.panel);
  LunaSprite::Rendering(b.background);
  LunaSprite::Rendering(b.panel);
  Luna3D::Refresh(nullptr);
}

double compositing_of_last_frame() {
  double compositing = 0.0;
  double present = 0.0;
  LunaTest::LastPresentCosts(compositing, present);
  return compositing;
}

struct Spread {
  double min;
  double median;
  double max;
};

Spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return Spread{values.front(), values[values.size() / 2], values.back()};
}

int run(int frames) {
  // As the game draws: keyed texels dropped, quads blended by their alpha.
  Luna3D::SetColorkeyEnable(true);
  Luna3D::SetBlendingType(BLEND_NORMAL);
  const LTEXTURE background =
      LunaTexture::CreateFromFile("background.png", FORMAT_TEXTURE_ALPHA, KEY);
  const LTEXTURE panel = LunaTexture::CreateFromFile("scorepanel01.png", FORMAT_TEXTURE_ALPHA, KEY);
  if (background == -1 || panel == -1) {
    std::fprintf(stderr, "overlay_run: the textures cannot be loaded\n");
    return 2;
  }
  const Batches b{LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false),
                  LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false)};
  LunaSprite::AttatchTexture(b.background, 0, background);
  LunaSprite::AttatchTexture(b.panel, 0, panel);
  unsigned long angle = 0;
  std::printf("overlay_run: %d frames with the overlay and %d without, per opacity\n", frames,
              frames);
  for (const float opacity : opacities) {
    std::vector<double> with;
    std::vector<double> without;
    std::vector<double> overlay_cost;
    for (int i = 0; i < WARM_UP_FRAMES + 2 * frames; ++i) {
      const bool overlay = i % 2 == 0;
      if (overlay) angle += ANGLE_STEP;
      draw_frame(b, overlay, opacity, angle);
      // The costs reported are those of the frame just shown.
      if (i < WARM_UP_FRAMES) continue;
      (overlay ? with : without).push_back(compositing_of_last_frame());
      if (!overlay) overlay_cost.push_back(with.back() - without.back());
    }
    const Spread w = spread_of(with);
    const Spread o = spread_of(without);
    const Spread c = spread_of(overlay_cost);
    std::printf(
        "opacity %.2f: with the overlay %.1f / %.1f / %.1f us, without %.1f / %.1f / %.1f us, "
        "overlay %.1f / %.1f / %.1f us\n",
        static_cast<double>(opacity), w.min, w.median, w.max, o.min, o.median, o.max, c.min,
        c.median, c.max);
  }
  LunaSprite::Release(b.background);
  LunaSprite::Release(b.panel);
  LunaTexture::Release(background);
  LunaTexture::Release(panel);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_FRAMES;
  if (!bench_start::start_cpu_path("overlay_run")) return 2;
  const int status = run(frames);
  Luna::End();
  LunaTest::Shutdown();
  return status;
}
