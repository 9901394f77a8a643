// Frame pacing on the real video driver (run it under Xvfb): 600 frames of
// the program's own RunFrame over the game's batches, filled each frame
// with a fixed synthetic scene instead of the game, then the frame interval
// (mean, p50, p99, max) and processor time per frame.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "shell/basicsystem.h"
#include "stamped_director.h"

namespace {

constexpr int FRAMES = 600;
constexpr int BUSY_BULLETS = 2000;
constexpr int ENEMIES = 40;

// What a busy play frame queues: a background, a formation, many bullets
// (a quarter of them turned) and a panel.
void queue_scene(const BasicSystem& basic, int frame, int bullets) {
  LUNARECT src{0, 0, 16, 16};
  LUNARECT background{0, 0, 448, 480};
  LUNARECT background_src{0, 0, 448, 480};
  LunaSprite::DrawSquare(basic.GetBackGroundSprite(), &background, 0, &background_src, 0xFFFFFFFF,
                         1);
  for (int i = 0; i < ENEMIES; ++i) {
    LUNARECT dst{static_cast<float>(40 + (i % 10) * 36 + frame % 20),
                 static_cast<float>(60 + (i / 10) * 30), 32, 24};
    LunaSprite::DrawSquare(basic.GetEnemySprite(), &dst, 0, &src, 0xFFFFFFFF, 1);
  }
  for (int i = 0; i < bullets; ++i) {
    LUNARECT dst{static_cast<float>((i * 37 + frame * 3) % 440),
                 static_cast<float>((i * 53 + frame * 2) % 470), 16, 16};
    if (i % 4 == 0) {
      LunaSprite::DrawSquareRotate(basic.GetBulletSprite(), &dst, 0, &src, 0xFFFFFFFF,
                                   static_cast<unsigned long>(i * 700 + frame * 300), 1);
    } else {
      LunaSprite::DrawSquare(basic.GetBulletSprite(), &dst, 0, &src, 0xC0FFFFFF, 1);
    }
  }
  for (int i = 0; i < 100; ++i) {
    LUNARECT dst{static_cast<float>(448 + (i % 10) * 19), static_cast<float>(40 + (i / 10) * 40),
                 16, 16};
    LunaSprite::DrawSquare(basic.GetPanelSprite(), &dst, 0, &src, 0xFFFFFFFF, 1);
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

// A director whose frame is the synthetic scene; it ends the run after
// FRAMES intervals.
class SceneDirector : public StampedDirector {
 public:
  SceneDirector(const BasicSystem& basic, int bullets) : basic_(basic), bullets_(bullets) {}

  std::vector<double> intervals_ms;
  double cpu_start = 0;

 protected:
  bool Step() override {
    if (frame_ == 0) {
      cpu_start = cpu_seconds();
    } else {
      intervals_ms.push_back(
          std::chrono::duration<double, std::milli>(step_begun - previous_).count());
    }
    previous_ = step_begun;
    queue_scene(basic_, frame_, bullets_);
    return ++frame_ <= FRAMES;
  }

 private:
  const BasicSystem& basic_;
  const int bullets_;
  int frame_ = 0;
  Clock::time_point previous_{};
};

// FRAMES frames of the program's loop, then their figures.
void run_frames(BasicSystem& basic, int bullets, char const* title) {
  SceneDirector director(basic, bullets);
  while (RunFrame(basic, director)) {
  }
  const std::vector<double>& intervals_ms = director.intervals_ms;
  if (intervals_ms.empty()) {
    std::fprintf(stderr, "pacing_run: the frame loop ended before a frame was measured\n");
    return;
  }
  const double cpu_start = director.cpu_start;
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
  {
    BasicSystem basic;
    basic.Init();
    run_frames(basic, 0, "title-like frame, 141 quads");
    run_frames(basic, BUSY_BULLETS, "busy play frame, 2141 quads");
    basic.Release();
  }
  Luna::End();
  LunaTest::Shutdown();
  return 0;
}
