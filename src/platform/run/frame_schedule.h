// The frame loop's timetable: when each frame is due to end, kept apart
// from any clock so that its rules can be checked frame by frame.
#pragma once

#include <cstdint>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Frames end on a fixed schedule, one period apart from an anchor, so
// that the small lateness of every wake-up does not add up: a frame that
// ended a little late is followed by one a little shorter, and the mean
// stays exactly the period.
//
// A frame that ends later than a quarter of a period past its slot (a
// real hiccup: a stall of the machine, a slow frame, the window left
// inactive) moves the anchor to its own end instead. The frames after it
// then last a whole period each; the game is slowed by the hiccup and
// never catches up with a burst of short frames, which a player would see
// as a jump.
class FrameSchedule {
 public:
  // The frame loop starts at `now_ns`. Its first frame has nothing before
  // it to keep time with: it ends at once, and the schedule begins there.
  void Started(std::int64_t now_ns) {
    last_end_ns_ = now_ns;
    slot_end_ns_ = 0;
  }

  // When the current frame is due to end, on the monotonic clock in ns;
  // 0 when there is nothing to wait for: the first frame after the start
  // or after unpaced frames, which begins the schedule.
  std::int64_t Deadline() const { return slot_end_ns_; }

  // The current frame ended at `end_ns`; true when that was a hiccup and
  // the schedule was anchored afresh there. Returns through `length_ns`
  // the time since the previous frame ended (0 for the first frame).
  bool FrameEnded(std::int64_t end_ns, std::int64_t period_ns, std::int64_t& length_ns);

  // An unpaced frame ended at `end_ns` (headless runs, pacing turned off):
  // the schedule is dropped and begins afresh with the next paced frame.
  void UnpacedFrameEnded(std::int64_t end_ns, std::int64_t& length_ns);

  // Lateness past its slot beyond which a frame counts as a hiccup.
  static std::int64_t HiccupThreshold(std::int64_t period_ns) { return period_ns / 4; }

 private:
  std::int64_t last_end_ns_ = 0;  // 0: no frame has ended yet
  // The end of the current frame's slot; 0 while no schedule runs.
  std::int64_t slot_end_ns_ = 0;
};

// The clock the frame loop waits on.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  // Monotonic time in ns.
  virtual std::int64_t Now() = 0;
  // Returns at `deadline_ns` (on the clock of Now) or a little after.
  virtual void WaitUntil(std::int64_t deadline_ns) = 0;
};

// One call of the frame loop's pacing at `fps` frames a second: waits on
// `clock` until the current frame's slot ends (not at all when `paced` is
// false or `fps` is not positive) and returns the frame's length in ns,
// from the end of the previous frame to now.
std::int64_t sync_frame(FrameSchedule& schedule, PacingClock& clock, long fps, bool paced);

}  // namespace luna_internal
