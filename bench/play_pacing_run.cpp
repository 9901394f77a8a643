// play_pacing_run [frames] [renderer]: frame pacing in real play on the
// display of the environment (run it under Xvfb). The real director is
// brought from the title into a game by injected input and played for the
// given number of frames (600 by default) with the ship weaving and firing
// (and made untouchable, so that the game does not end), through the
// game's own RunFrame with pacing on, on the renderer named ("cpu", "gpu",
// "opengl", "opengles2"; by default the layer's own choice). Reports the
// interval between frames, taken where the game's step begins right after
// the present and the drawing (mean, p50, p99, max), the processor time per
// frame, and the largest bullet list seen.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "presentation/titlemanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"
#include "stamped_director.h"

namespace {

using Clock = StampedDirector::Clock;

constexpr int DEFAULT_FRAMES = 600;

double processor_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Keys for the next frame: start from the title, then weave and fire.
void steer(const GameDirector& director, long frame) {
  const bool waiting =
      director.scene == SCENE_TITLE && director.title->state == TitleManage::TITLE_WAITING;
  const bool playing = director.scene == SCENE_PLAY;
  const bool leftwards = (frame / 45) % 2 == 0;
  LunaTest::SetKey(DIK_Z, (waiting || playing) && frame % 2 == 0);
  LunaTest::SetKey(DIK_LEFT, playing && leftwards);
  LunaTest::SetKey(DIK_RIGHT, playing && !leftwards);
}

void report(std::vector<double> intervals_ms, double cpu_ms_per_frame, int peak_bullets) {
  double sum = 0;
  for (double v : intervals_ms) sum += v;
  std::sort(intervals_ms.begin(), intervals_ms.end());
  const std::size_t n = intervals_ms.size();
  std::printf(
      "real play, %zu frame intervals: mean %.3f ms, p50 %.3f ms, p99 %.3f ms, max %.3f ms; "
      "processor %.2f ms per frame; peak bullets %d\n",
      n, sum / static_cast<double>(n), intervals_ms[n / 2],
      intervals_ms[std::min(n - 1, n * 99 / 100)], intervals_ms.back(), cpu_ms_per_frame,
      peak_bullets);
}

// From the title into a game, then `frames` frames of play; false when
// the loop ended first (window closed, process asked to end).
bool play(BasicSystem& basic, StampedDirector& director, int frames) {
  long frame = 0;
  while (director.scene != SCENE_PLAY) {
    steer(director, frame++);
    if (!RunFrame(basic, director)) return false;
  }
  if (!RunFrame(basic, director)) return false;
  std::vector<double> intervals;
  int peak_bullets = 0;
  Clock::time_point last = director.step_begun;
  const double cpu_start = processor_seconds();
  for (int i = 0; i < frames; ++i) {
    steer(director, frame++);
    director.my_ship->hit_enable = 0;
    if (!RunFrame(basic, director)) return false;
    intervals.push_back(
        std::chrono::duration<double, std::milli>(director.step_begun - last).count());
    last = director.step_begun;
    peak_bullets = std::max(peak_bullets, director.bullet_manage->count);
  }
  report(intervals, (processor_seconds() - cpu_start) * 1000.0 / frames, peak_bullets);
  return true;
}

int measure(int frames) {
  BasicSystem basic;
  StampedDirector director;
  if (!Luna::Start()) return 1;
  LunaTest::InjectInput(true);
  SetUpGame(basic, director, 20261218);
  const bool finished = play(basic, director, frames);
  if (!finished)
    std::fprintf(stderr, "play_pacing_run: the frame loop ended before the run was done\n");
  basic.StopMusic();
  basic.Release();
  Luna::End();
  return finished ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : DEFAULT_FRAMES;
  LunaTest::BootOptions boot;
  boot.video_driver = std::getenv("DISPLAY") != nullptr ? "" : "offscreen";
  boot.render_driver = argc > 2 ? argv[2] : "";
  if (!LunaTest::Boot(boot)) return 1;
  const int status = measure(frames);
  LunaTest::Shutdown();
  return status;
}
