// floor_run [frames]: what any frame of a 640x480 picture must cost here,
// whatever is drawn in it. First a 1.2 MB copy (the picture's size) back to
// back and after a paced frame's sleep, when the caches have gone cold;
// then the layer's cheapest frame that changes every pixel: the message
// pump, the pacing, one clear of the whole picture to a new colour and the
// present (each on the CPU path; the window is a real one when DISPLAY is
// set). Prints the medians and the program's processor time per frame;
// tools/bench_floor.sh adds the X server's share.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench_start.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_FRAMES = 600;
constexpr int COPY_ROUNDS = 200;
constexpr std::size_t PICTURE_BYTES = 640 * 480 * 4;
constexpr auto PACED_SLEEP = std::chrono::microseconds(14000);

double median_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Microseconds of one copy of the picture's bytes, after `rest` of sleep.
double copy_us(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& from,
               std::chrono::microseconds rest) {
  if (rest.count() > 0) std::this_thread::sleep_for(rest);
  const Clock::time_point start = Clock::now();
  std::memcpy(to.data(), from.data(), from.size());
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  // Read back, so the copy cannot be left out.
  volatile std::uint8_t sink = to[static_cast<std::size_t>(us) % to.size()];
  (void)sink;
  return us;
}

void report_copies() {
  std::vector<std::uint8_t> from(PICTURE_BYTES, 1);
  std::vector<std::uint8_t> to(PICTURE_BYTES, 2);
  std::vector<double> warm;
  std::vector<double> cold;
  for (int i = 0; i < COPY_ROUNDS; ++i) {
    warm.push_back(copy_us(to, from, std::chrono::microseconds(0)));
    cold.push_back(copy_us(to, from, PACED_SLEEP));
  }
  std::printf("copy of %zu bytes: warm %.1f us, cold after a frame's sleep %.1f us (medians)\n",
              PICTURE_BYTES, median_of(warm), median_of(cold));
}

bool report_frames(int frames) {
  LunaTest::BootOptions boot;
  boot.render_driver = "cpu";
  if (std::getenv("DISPLAY") != nullptr) boot.video_driver.clear();
  if (!LunaTest::Boot(boot) || !Luna::Start()) {
    std::fprintf(stderr, "floor_run: the layer cannot start here\n");
    return false;
  }
  std::vector<double> clear_us;
  std::vector<double> present_us;
  const double processor_start = bench_start::processor_ms();
  int drawn = 0;
  for (; drawn < frames && Luna::WaitForMsgLoop(false); ++drawn) {
    Luna::SyncFrame(60);
    Luna3D::Refresh(nullptr);
    // A new grey each frame: every pixel of the picture changes.
    const unsigned long grey = static_cast<unsigned long>(drawn % 256) * 0x010101UL;
    Luna3D::Clear(CLEAR_TARGET, 0xFF000000UL | grey, 1.0f, 0, nullptr);
    double clear = 0.0;
    double present = 0.0;
    if (LunaTest::LastPresentCosts(clear, present)) {
      clear_us.push_back(clear);
      present_us.push_back(present);
    }
  }
  const double processor = bench_start::processor_ms() - processor_start;
  Luna::End();
  LunaTest::Shutdown();
  if (clear_us.empty()) {
    std::fprintf(stderr, "floor_run: no frame was presented\n");
    return false;
  }
  std::printf(
      "%d frames: clear %.1f us, present %.1f us (medians); the program's processor %.3f ms a "
      "frame\n",
      drawn, median_of(clear_us), median_of(present_us), processor / drawn);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : DEFAULT_FRAMES;
  report_copies();
  return report_frames(frames) ? 0 : 1;
}
