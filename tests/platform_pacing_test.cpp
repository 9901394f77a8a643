// The frame loop's schedule, on a clock that moves only when told to: how
// long each frame lasts when frames are on time, a little late, or held up
// by a real hiccup, and when the loop runs unpaced. The first frame after
// the start ends at once: there is nothing before it to keep time with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/run/frame_schedule.h"

namespace {

using luna_internal::FrameSchedule;

constexpr std::int64_t MS = 1000000;
constexpr long FPS = 60;
constexpr std::int64_t PERIOD = 1000000000 / FPS;
constexpr std::int64_t THRESHOLD = PERIOD / 4;
constexpr std::int64_t START = 5000 * MS;

// Time passes only through the frame's own work and the waits; every wait
// wakes `late` after its deadline.
class StepClock : public luna_internal::PacingClock {
 public:
  std::int64_t now = START;
  std::int64_t late = 0;
  int waits = 0;
  std::int64_t Now() override { return now; }
  void WaitUntil(std::int64_t deadline) override {
    ++waits;
    if (deadline > now) now = deadline;
    now += late;
  }
};

struct Frame {
  std::int64_t work;  // time the frame takes before it asks to be paced
  std::int64_t late;  // how late the wait wakes
  bool paced;
};

Frame on_time() {
  return {2 * MS, 0, true};
}

struct Case {
  std::string name;
  std::vector<Frame> frames;
  std::vector<std::int64_t> lengths;  // what SyncFrame reports for each
};

std::vector<std::int64_t> run(const std::vector<Frame>& frames, int& waits) {
  FrameSchedule schedule;
  StepClock clock;
  schedule.Started(clock.now);
  std::vector<std::int64_t> lengths;
  for (const Frame& frame : frames) {
    clock.now += frame.work;
    clock.late = frame.late;
    lengths.push_back(luna_internal::sync_frame(schedule, clock, FPS, frame.paced));
  }
  waits = clock.waits;
  return lengths;
}

class ScheduleTable : public ::testing::TestWithParam<Case> {};

TEST_P(ScheduleTable, FrameLengths) {
  int waits = 0;
  EXPECT_EQ(run(GetParam().frames, waits), GetParam().lengths);
}

const Frame slightly_late{2 * MS, 1 * MS, true};
const Frame late_at_the_threshold{2 * MS, THRESHOLD, true};
const Frame overran_a_little{PERIOD + 3 * MS, 0, true};
const Frame woke_far_too_late{2 * MS, THRESHOLD + 1, true};
const Frame stalled{40 * MS, 0, true};
const Frame unpaced{3 * MS, 0, false};

INSTANTIATE_TEST_SUITE_P(
    Pacing, ScheduleTable,
    ::testing::Values(Case{"OnTimeFramesLastOnePeriod",
                           {on_time(), on_time(), on_time(), on_time()},
                           {2 * MS, PERIOD, PERIOD, PERIOD}},
                      // The schedule absorbs a small lateness: the next frame ends on its
                      // slot again, so the mean stays one period.
                      Case{"ASlightlyLateWakeIsAbsorbed",
                           {on_time(), slightly_late, on_time(), on_time()},
                           {2 * MS, PERIOD + 1 * MS, PERIOD - 1 * MS, PERIOD}},
                      Case{"LatenessUpToAQuarterFrameIsAbsorbed",
                           {on_time(), late_at_the_threshold, on_time()},
                           {2 * MS, PERIOD + THRESHOLD, PERIOD - THRESHOLD}},
                      Case{"AFrameThatRanALittleLongIsAbsorbed",
                           {on_time(), overran_a_little, on_time()},
                           {2 * MS, PERIOD + 3 * MS, PERIOD - 3 * MS}},
                      // Past the threshold the schedule starts again where the late frame
                      // ended: no frame after it is shorter than a period.
                      Case{"AWakeLaterThanAQuarterFrameIsAHiccup",
                           {on_time(), woke_far_too_late, on_time(), on_time()},
                           {2 * MS, PERIOD + THRESHOLD + 1, PERIOD, PERIOD}},
                      Case{"AStalledFrameIsNotMadeUpByShortOnes",
                           {on_time(), stalled, on_time(), on_time(), on_time()},
                           {2 * MS, 40 * MS, PERIOD, PERIOD, PERIOD}},
                      // Unpaced frames last what their work takes; the first paced frame
                      // after them begins the schedule afresh.
                      Case{"UnpacedFramesDoNotWait",
                           {unpaced, unpaced, on_time(), on_time()},
                           {3 * MS, 3 * MS, 2 * MS, PERIOD}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(Pacing, UnpacedFramesNeverWait) {
  int waits = 0;
  run({unpaced, unpaced, unpaced}, waits);
  EXPECT_EQ(waits, 0);
}

TEST(Pacing, NoFrameRateMeansNoPacing) {
  FrameSchedule schedule;
  StepClock clock;
  schedule.Started(clock.now);
  clock.now += 1 * MS;
  EXPECT_EQ(luna_internal::sync_frame(schedule, clock, 0, true), 1 * MS);
  EXPECT_EQ(clock.waits, 0);
}

TEST(Pacing, TheFirstFrameWithoutAStartDoesNotWait) {
  FrameSchedule schedule;
  StepClock clock;
  EXPECT_EQ(luna_internal::sync_frame(schedule, clock, FPS, true), 0);
  EXPECT_EQ(clock.waits, 0);
  clock.now += 2 * MS;
  EXPECT_EQ(luna_internal::sync_frame(schedule, clock, FPS, true), PERIOD);
}

// Over many frames each a little late the frames keep to the schedule:
// the n-th frame ends n periods after the first, give or take one wake-up.
TEST(Pacing, SmallLatenessDoesNotAccumulate) {
  FrameSchedule schedule;
  StepClock clock;
  schedule.Started(clock.now);
  clock.late = 500000;  // half a millisecond every frame
  constexpr int FRAMES = 6000;
  for (int i = 0; i < FRAMES; ++i) {
    clock.now += 2 * MS;
    luna_internal::sync_frame(schedule, clock, FPS, true);
  }
  EXPECT_EQ(clock.now, START + 2 * MS + (FRAMES - 1) * PERIOD + clock.late);
}

}  // namespace
