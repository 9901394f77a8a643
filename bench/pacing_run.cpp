// Frame pacing on the real video driver (run it under Xvfb): 600 frames of
// the game's own loop order with a few batches of sprites, then the frame
// interval (mean, p50, p99, max) and processor time per frame.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

constexpr int FRAMES = 600;
constexpr int BUSY_BULLETS = 2000;
constexpr int ENEMIES = 40;

struct Batch {
  LSPRITE sprite;
  LTEXTURE texture;
};

Batch make_batch(char const* texture_name, unsigned long capacity) {
  const LTEXTURE texture =
      LunaTexture::CreateFromFile(texture_name, FORMAT_TEXTURE_ALPHA, 0xFF00FF00);
  const LSPRITE sprite = LunaSprite::Create(capacity, PRIMITIVE_SCREEN_TEXTURED, false);
  LunaSprite::AttatchTexture(sprite, 0, texture);
  return {sprite, texture};
}

// What a busy play frame queues: a background, a formation, many bullets
// (a quarter of them turned) and a panel.
void queue_scene(const std::vector<Batch>& batches, int frame, int bullets) {
  LUNARECT src{0, 0, 16, 16};
  LUNARECT background{0, 0, 448, 480};
  LUNARECT background_src{0, 0, 448, 480};
  LunaSprite::DrawSquare(batches[0].sprite, &background, 0, &background_src, 0xFFFFFFFF, 1);
  for (int i = 0; i < ENEMIES; ++i) {
    LUNARECT dst{static_cast<float>(40 + (i % 10) * 36 + frame % 20),
                 static_cast<float>(60 + (i / 10) * 30), 32, 24};
    LunaSprite::DrawSquare(batches[1].sprite, &dst, 0, &src, 0xFFFFFFFF, 1);
  }
  for (int i = 0; i < bullets; ++i) {
    LUNARECT dst{static_cast<float>((i * 37 + frame * 3) % 440),
                 static_cast<float>((i * 53 + frame * 2) % 470), 16, 16};
    if (i % 4 == 0) {
      LunaSprite::DrawSquareRotate(batches[2].sprite, &dst, 0, &src, 0xFFFFFFFF,
                                   static_cast<unsigned long>(i * 700 + frame * 300), 1);
    } else {
      LunaSprite::DrawSquare(batches[2].sprite, &dst, 0, &src, 0xC0FFFFFF, 1);
    }
  }
  for (int i = 0; i < 100; ++i) {
    LUNARECT dst{static_cast<float>(448 + (i % 10) * 19), static_cast<float>(40 + (i / 10) * 40),
                 16, 16};
    LunaSprite::DrawSquare(batches[3].sprite, &dst, 0, &src, 0xFFFFFFFF, 1);
  }
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

// The frame loop of the game, FRAMES frames, then its figures.
void run_frames(const std::vector<Batch>& batches, int bullets, char const* title) {
  std::vector<double> intervals_ms;
  using Clock = std::chrono::steady_clock;
  Clock::time_point previous{};
  double cpu_start = 0;
  for (int frame = 0; frame <= FRAMES && Luna::WaitForMsgLoop(false); ++frame) {
    Luna::SyncFrame(60);
    const Clock::time_point now = Clock::now();
    if (frame == 0) {
      cpu_start = cpu_seconds();
    } else {
      intervals_ms.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
    }
    previous = now;
    Luna3D::Refresh(nullptr);
    Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
    if (Luna3D::BeginScene()) {
      for (const Batch& batch : batches) LunaSprite::Rendering(batch.sprite);
      Luna3D::EndScene();
    }
    for (const Batch& batch : batches) LunaSprite::ResetBuffer(batch.sprite);
    queue_scene(batches, frame, bullets);
    for (const Batch& batch : batches) LunaSprite::UpdateBuffer(batch.sprite);
  }
  const double cpu_per_frame_ms =
      (cpu_seconds() - cpu_start) * 1000.0 / static_cast<double>(intervals_ms.size());
  double sum = 0;
  for (double v : intervals_ms) sum += v;
  std::printf("%s: %zu frames\n", title, intervals_ms.size());
  std::printf("interval mean %.3f ms, p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
              sum / static_cast<double>(intervals_ms.size()), percentile(intervals_ms, 0.5),
              percentile(intervals_ms, 0.99), percentile(intervals_ms, 1.0));
  std::printf("processor time %.3f ms per frame (%.1f%% of a 60 Hz frame)\n", cpu_per_frame_ms,
              cpu_per_frame_ms * 60.0 / 10.0);
}

}  // namespace

int main() {
  LunaTest::BootOptions options;
  options.video_driver = "";   // SDL's own choice: x11 under Xvfb
  options.render_driver = "";  // the layer's preference order
  if (!LunaTest::Boot(options) || !Luna::Start()) {
    std::fprintf(stderr, "pacing_run: the layer could not start (is DISPLAY set?)\n");
    return 1;
  }
  Luna3D::SetColorkeyEnable(true);
  Luna3D::SetBlendingType(BLEND_NORMAL);
  const std::vector<Batch> batches = {
      make_batch("background.png", 80), make_batch("enemy01.png", 400),
      make_batch("parts01.png", 40000), make_batch("scorepanel01.png", 800)};
  run_frames(batches, 0, "title-like frame, 141 quads");
  run_frames(batches, BUSY_BULLETS, "busy play frame, 2141 quads");
  for (const Batch& batch : batches) {
    LunaSprite::Release(batch.sprite);
    LunaTexture::Release(batch.texture);
  }
  Luna::End();
  LunaTest::Shutdown();
  return 0;
}
