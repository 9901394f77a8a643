// sync_frame_run [frames] [work ms]: the frame pacing alone. Runs the
// given number of frames (1200 by default) of Luna::SyncFrame(60) after a
// fixed amount of busy work each (2 ms by default, spun on the clock, so
// that the machine's drawing does not blur the figures), and reports the
// intervals between the moments SyncFrame returned (mean as a frame rate,
// p50, p99, max, shortest), the lateness of those moments against an
// exact 1/60 s schedule, and the processor time per frame beyond the work:
// what the waiting itself costs. No window is shown (offscreen driver).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_start.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_FRAMES = 1200;
constexpr double DEFAULT_WORK_MS = 2.0;
constexpr double FRAME_MS = 1000.0 / 60.0;

void busy_for(double ms) {
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double, std::milli>(ms));
  while (Clock::now() < end) {
  }
}

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double at(const std::vector<double>& sorted, double fraction) {
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : DEFAULT_FRAMES;
  const double work_ms = argc > 2 ? std::atof(argv[2]) : DEFAULT_WORK_MS;
  LunaTest::BootOptions boot;
  boot.video_driver = "offscreen";
  if (!LunaTest::Boot(boot) || !Luna::Start()) return 1;
  Luna::SyncFrame(60);
  std::vector<Clock::time_point> ends;
  ends.reserve(static_cast<std::size_t>(frames) + 1);
  ends.push_back(Clock::now());
  const double processor_start = bench_start::processor_ms();
  for (int i = 0; i < frames; ++i) {
    busy_for(work_ms);
    Luna::SyncFrame(60);
    ends.push_back(Clock::now());
  }
  const double processor = bench_start::processor_ms() - processor_start;
  Luna::End();
  LunaTest::Shutdown();
  std::vector<double> intervals;
  std::vector<double> lateness;
  for (std::size_t i = 1; i < ends.size(); ++i) {
    intervals.push_back(ms_between(ends[i - 1], ends[i]));
    lateness.push_back(ms_between(ends[0], ends[i]) - static_cast<double>(i) * FRAME_MS);
  }
  const double total = ms_between(ends.front(), ends.back());
  std::sort(intervals.begin(), intervals.end());
  // Lateness against the schedule from the first frame: after a hiccup the
  // game's schedule starts afresh, so this grows by what the hiccup took.
  std::sort(lateness.begin(), lateness.end());
  std::printf(
      "%d frames of %.1f ms work: %.4f fps; interval p50 %.3f p99 %.3f max %.3f min %.3f ms; "
      "behind an exact schedule p50 %.3f max %.3f ms; pacing's processor %.3f ms a frame\n",
      frames, work_ms, 1000.0 * frames / total, at(intervals, 0.5), at(intervals, 0.99),
      intervals.back(), intervals.front(), at(lateness, 0.5), lateness.back(),
      processor / frames - work_ms);
  return 0;
}
