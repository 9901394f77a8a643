/*
 * Works out when frames should end and how long they lasted. sync_frame waits for the slot's end,
 * reads the clock again and hands that time to the schedule, which sets the next slot; unpaced
 * frames skip the wait and drop the slot.
 */
#include "platform/run/frame_schedule.h"

namespace luna_internal {

bool FrameSchedule::FrameEnded(std::int64_t end_ns, std::int64_t period_ns,
                               std::int64_t& length_ns) {
  length_ns = last_end_ns_ == 0 ? 0 : end_ns - last_end_ns_;
  const std::int64_t slot_end = slot_end_ns_;
  last_end_ns_ = end_ns;
  // At 60 fps the period is 16666666 ns, so a frame up to 4166666 ns late keeps the timetable and
  // a later one restarts it.
  const bool hiccup = slot_end == 0 || end_ns - slot_end > HiccupThreshold(period_ns);
  // The next slot follows this one, or, after a hiccup, this frame's end.
  slot_end_ns_ = (hiccup ? end_ns : slot_end) + period_ns;
  // The first paced frame also sets the anchor, but is not reported as a hiccup.
  return hiccup && slot_end != 0;
}

void FrameSchedule::UnpacedFrameEnded(std::int64_t end_ns, std::int64_t& length_ns) {
  length_ns = last_end_ns_ == 0 ? 0 : end_ns - last_end_ns_;
  last_end_ns_ = end_ns;
  slot_end_ns_ = 0;
}

std::int64_t sync_frame(FrameSchedule& schedule, PacingClock& clock, long fps, bool paced) {
  constexpr std::int64_t NS_PER_SECOND = 1000000000;
  std::int64_t length_ns = 0;
  if (!paced || fps <= 0) {
    schedule.UnpacedFrameEnded(clock.Now(), length_ns);
    return length_ns;
  }
  const std::int64_t period_ns = NS_PER_SECOND / fps;
  const std::int64_t deadline = schedule.Deadline();
  if (deadline != 0) clock.WaitUntil(deadline);
  schedule.FrameEnded(clock.Now(), period_ns, length_ns);
  return length_ns;
}

}  // namespace luna_internal
