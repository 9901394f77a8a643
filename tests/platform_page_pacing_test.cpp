// The web build's frame pacing: 60 game frames a second from the page's
// frame callbacks, whatever the display's refresh rate, and no burst of
// frames to make up for a stall.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/web/page_pacing.h"

namespace {

using luna_internal::page_frame_due;
using luna_internal::PagePacing;

constexpr double FRAME_MS = 1000.0 / 60.0;

// The times of the frames run by callbacks at `hz`, each up to `jitter_ms`
// off its vsync, for `seconds` from t = 1000 ms.
std::vector<double> frames_at(double hz, double jitter_ms, double seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> jitter(-jitter_ms, jitter_ms);
  PagePacing pacing;
  std::vector<double> frames;
  const double period = 1000.0 / hz;
  for (double vsync = 1000.0; vsync < 1000.0 + seconds * 1000.0; vsync += period) {
    const double now = vsync + jitter(random);
    if (page_frame_due(pacing, now)) frames.push_back(now);
  }
  return frames;
}

double shortest_gap(const std::vector<double>& frames) {
  double shortest = 1e9;
  for (size_t i = 1; i < frames.size(); ++i)
    shortest = std::min(shortest, frames[i] - frames[i - 1]);
  return shortest;
}

TEST(PagePacingTest, SixtyFramesASecondWhateverTheRefreshRate) {
  const struct {
    double hz;
    double jitter_ms;
  } displays[] = {{60, 0},  {60, 1.5}, {59.94, 0.5}, {75, 1},    {90, 1},
                  {120, 0}, {120, 1},  {144, 1},     {165, 0.5}, {240, 0.5}};
  for (const auto& display : displays) {
    SCOPED_TRACE(::testing::Message() << display.hz << " Hz, jitter " << display.jitter_ms);
    const std::vector<double> frames = frames_at(display.hz, display.jitter_ms, 60, 7);
    // A minute of play: 3600 frames, give or take what a refresh rate that
    // is not a multiple of 60 rounds off.
    EXPECT_NEAR(static_cast<double>(frames.size()), 3600.0 * std::min(1.0, display.hz / 59.94), 4);
    // Never two frames at a fast display's two refreshes in a row.
    EXPECT_GT(shortest_gap(frames), std::min(1000.0 / display.hz, FRAME_MS) * 0.8);
    if (display.hz >= 120) {
      EXPECT_GT(shortest_gap(frames), FRAME_MS * 0.6);
    }
  }
}

TEST(PagePacingTest, ASlowDisplayRunsOneFramePerCallback) {
  // The game cannot run faster than the page's callbacks: at 30 Hz it runs
  // at half speed rather than two frames at once.
  const std::vector<double> frames = frames_at(30, 0, 10, 1);
  EXPECT_NEAR(static_cast<double>(frames.size()), 300.0, 1);
}

TEST(PagePacingTest, AStallIsNotMadeUpByABurst) {
  const struct {
    const char* what;
    double stall_ms;
    bool held;
  } stalls[] = {
      {"a busy page", 500, false}, {"a hidden tab", 5000, true}, {"one late callback", 40, false}};
  for (const auto& stall : stalls) {
    SCOPED_TRACE(stall.what);
    PagePacing pacing;
    double now = 1000.0;
    int frames = 0;
    for (int i = 0; i < 60; ++i, now += 1000.0 / 120.0) frames += page_frame_due(pacing, now);
    if (stall.held) luna_internal::page_pacing_hold(pacing);
    now += stall.stall_ms;
    // Then half a second at 120 Hz: 30 frames of play, one more at most
    // for the time owed from before the stall, and none close together.
    std::vector<double> after;
    for (int i = 0; i < 60; ++i, now += 1000.0 / 120.0) {
      if (page_frame_due(pacing, now)) after.push_back(now);
    }
    EXPECT_EQ(frames, 30);
    EXPECT_GE(after.size(), 30u);
    EXPECT_LE(after.size(), 31u);
    EXPECT_GT(shortest_gap(after), FRAME_MS * 0.6);
  }
}

}  // namespace
