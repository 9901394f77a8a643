// Frame pacing: frames end on a fixed schedule of 1/fps s (see
// frame_schedule.h), waited for by sleeping to an absolute deadline.
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <time.h>

#include <cerrno>

#include "platform/luna.h"
#include "platform/run/frame_schedule.h"
#include "platform/run/run_state.h"

namespace {

using luna_internal::run_state;

constexpr std::int64_t NS_PER_SECOND = 1000000000;
// The sleep ends this long before the deadline and the rest is spun on the
// clock: with the lowered timer slack a sleep here wakes 20-30 us late at
// the median, so this catches most wake-ups, and the spin costs at most
// this much processor time a frame (a quarter of what 200 us did, with
// the same 60.000 fps).
constexpr std::int64_t FINAL_SPIN_NS = 50000;
#ifdef __linux__
// The kernel may end a sleep this much later than asked, to merge wake-ups
// (50 us by default); the frame loop asks for its own time.
constexpr unsigned long TIMER_SLACK_NS = 1000;
#endif

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * NS_PER_SECOND + now.tv_nsec;
}

class MonotonicClock : public luna_internal::PacingClock {
 public:
  std::int64_t Now() override { return monotonic_ns(); }

  void WaitUntil(std::int64_t deadline_ns) override {
    const std::int64_t wake = deadline_ns - FINAL_SPIN_NS;
    if (monotonic_ns() < wake) {
      const timespec at{static_cast<time_t>(wake / NS_PER_SECOND),
                        static_cast<long>(wake % NS_PER_SECOND)};
      // An absolute deadline: a signal that cuts the sleep short does not
      // move it, so the sleep is simply taken up again.
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
      }
    }
    while (monotonic_ns() < deadline_ns) {
    }
  }
};

}  // namespace

namespace luna_internal {

void pacing_start() {
#ifdef __linux__
  // A browser page has no timer slack to lower; its frames are paced by the
  // page's frame callback.
  prctl(PR_SET_TIMERSLACK, TIMER_SLACK_NS, 0, 0, 0);
#endif
  run_state.schedule.Started(monotonic_ns());
}

}  // namespace luna_internal

float Luna::SyncFrame(long fps) {
  // The game has loaded all it loads before its first frame.
  luna_internal::run_first_frame();
  MonotonicClock clock;
  const std::int64_t length_ns =
      luna_internal::sync_frame(run_state.schedule, clock, fps, run_state.pacing_enabled);
  return static_cast<float>(static_cast<double>(length_ns) / static_cast<double>(NS_PER_SECOND));
}
