// heavy_frame_run [renderer] [frames]: the heaviest frame the game makes,
// held for a run of frames and measured. The bullet list is kept at its
// limit of 5000 with the mix of a late stage (bullets of the three set-ups,
// firing pattern makers, spinning particles), the full convoy marches and
// attacks at stage 5, the bonus ship crosses and the background overlay is
// at full opacity. Reports the game's own work (the director's frame:
// bullet list Tick, CheckHit and Display into the batches, the convoy and
// the rest) per frame, per listed object and in allocations; then the
// drawing, the rest of that frame's pass through the program's RunFrame
// (message pump, present and clear, the service layer's Tick and
// DisplayUpdate; pacing off) on the chosen renderer, first batched as the
// game draws, then one draw call per quad, and the ratio of the two; on the
// CPU path also the split of a frame: logic, compositing, present. The
// renderer is "cpu" (the layer's own compositor; "software" is the same),
// "gpu", "opengl" or "opengles2"; with DISPLAY set the window is a real X
// window, otherwise the headless offscreen driver is used.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "flow/gamedirector.h"
#include "heavy_frame.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "shell/basicsystem.h"
#include "stamped_director.h"

using allocation_counter::allocations;

namespace {

using Clock = StampedDirector::Clock;

constexpr int WARM_UP_FRAMES = 30;
constexpr int DEFAULT_FRAMES = 300;

double microseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Median and 90th percentile of a run of figures.
struct Spread {
  double median;
  double p90;
};

Spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return Spread{values[n / 2], values[std::min(n - 1, n * 9 / 10)]};
}

// The real game's step, with the allocations it made and the draw calls
// of the drawing just before it.
class CountedDirector : public StampedDirector {
 public:
  long allocations_before = 0;
  long allocations_after = 0;
  long draw_calls_before = 0;

 protected:
  bool Step() override {
    draw_calls_before = LunaTest::DrawCallsThisFrame();
    allocations_before = allocations.load(std::memory_order_relaxed);
    const bool going_on = GameDirector::Tick();
    allocations_after = allocations.load(std::memory_order_relaxed);
    return going_on;
  }
};

struct RunFigures {
  std::vector<double> game_us;
  std::vector<double> draw_us;
  // Of the drawing, on the CPU path: compositing and the present itself.
  std::vector<double> compositing_us;
  std::vector<double> present_us;
  double listed = 0;
  long allocations = 0;
  long layer_allocations = 0;
  long draw_calls = 0;
};

// One pass of the program's frame loop, the game's step timed apart from
// the rest of the pass; false once the loop has ended.
bool measured_frame(HeavyFrame<CountedDirector>& heavy, RunFigures* figures) {
  heavy.KeepHeavy();
  const long layer_before = allocations.load(std::memory_order_relaxed);
  const Clock::time_point pass_start = Clock::now();
  if (!RunFrame(heavy.basic, heavy.director)) return false;
  const double pass = microseconds_since(pass_start);
  const long layer_after = allocations.load(std::memory_order_relaxed);
  if (figures == nullptr) return true;
  const CountedDirector& director = heavy.director;
  const double game = director.step_microseconds();
  figures->game_us.push_back(game);
  figures->draw_us.push_back(pass - game);
  double compositing = 0.0;
  double present = 0.0;
  if (LunaTest::LastPresentCosts(compositing, present)) {
    figures->compositing_us.push_back(compositing);
    figures->present_us.push_back(present);
  }
  figures->listed += director.bullet_manage->count;
  figures->allocations += director.allocations_after - director.allocations_before;
  figures->layer_allocations +=
      (director.allocations_before - layer_before) + (layer_after - director.allocations_after);
  figures->draw_calls = director.draw_calls_before;
  return true;
}

// Frames drawn batched and frames drawn quad by quad, alternately, so that
// both see the same game and the same state of the machine. False when
// the loop ended (window closed, process asked to end) before all ran.
bool run(HeavyFrame<CountedDirector>& heavy, int frames, RunFigures& batched, RunFigures& by_quad) {
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    if (!measured_frame(heavy, nullptr)) return false;
  }
  for (int i = 0; i < 2 * frames; ++i) {
    const bool quad_by_quad = i % 2 == 1;
    LunaTest::DrawQuadByQuad(quad_by_quad);
    if (!measured_frame(heavy, quad_by_quad ? &by_quad : &batched)) return false;
  }
  LunaTest::DrawQuadByQuad(false);
  batched.listed /= frames;
  by_quad.listed /= frames;
  return true;
}

void report(const char* renderer, const char* way, const RunFigures& figures, int frames) {
  const Spread game = spread_of(figures.game_us);
  const Spread draw = spread_of(figures.draw_us);
  std::printf(
      "%-9s %-8s frames %d  listed %.0f  game work %.0f us median, %.0f us p90, %.1f ns per "
      "listed object, %.1f allocations per frame  drawing %.2f ms median, %.2f ms p90, %ld draw "
      "calls, %.1f allocations per frame in the layer\n",
      renderer, way, frames, figures.listed, game.median, game.p90,
      game.median * 1000.0 / figures.listed, static_cast<double>(figures.allocations) / frames,
      draw.median / 1000.0, draw.p90 / 1000.0, figures.draw_calls,
      static_cast<double>(figures.layer_allocations) / frames);
  if (figures.compositing_us.empty()) return;
  const Spread compositing = spread_of(figures.compositing_us);
  const Spread present = spread_of(figures.present_us);
  std::printf(
      "%-9s %-8s split: logic %.2f ms, compositing %.2f ms (p90 %.2f), present %.2f ms (p90 "
      "%.2f), the rest of the pass %.2f ms (medians)\n",
      renderer, way, game.median / 1000.0, compositing.median / 1000.0, compositing.p90 / 1000.0,
      present.median / 1000.0, present.p90 / 1000.0,
      (draw.median - compositing.median - present.median) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string renderer = argc > 1 ? argv[1] : "cpu";
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : DEFAULT_FRAMES;
  LunaTest::BootOptions boot;
  boot.render_driver = renderer;
  boot.video_driver = std::getenv("DISPLAY") != nullptr ? "" : "offscreen";
  if (!LunaTest::Boot(boot) || !Luna::Start()) {
    std::fprintf(stderr, "heavy_frame_run: renderer %s cannot be created here\n", renderer.c_str());
    return 2;
  }
  LunaTest::SetPacing(false);
  LunaTest::InjectInput(true);
  int status = 0;
  {
    HeavyFrame<CountedDirector> heavy(20261218);
    RunFigures batched;
    RunFigures by_quad;
    const bool finished = run(heavy, frames, batched, by_quad);
    if (finished) {
      report(renderer.c_str(), "batched", batched, frames);
      report(renderer.c_str(), "by quad", by_quad, frames);
      std::printf("%-9s one call per quad takes %.2fx the time of one call per batch (median)\n",
                  renderer.c_str(),
                  spread_of(by_quad.draw_us).median / spread_of(batched.draw_us).median);
    } else {
      std::fprintf(stderr, "heavy_frame_run: the frame loop ended before the run was done\n");
      status = 1;
    }
    heavy.basic.StopMusic();
    heavy.basic.Release();
  }
  Luna::End();
  LunaTest::Shutdown();
  return status;
}
