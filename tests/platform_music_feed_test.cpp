// The music as the layer feeds it into the mix: it plays once to its end,
// a stop fades it out frame by frame over the fade's length, and starting
// it again while it fades lets the fade finish beside the new start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/audio/music_feed.h"

namespace {

using luna_internal::MusicFeed;

constexpr int kFrequency = 1000;
constexpr double kFadeSeconds = 0.1;  // 100 frames

// A constant level makes the fade's gain readable from the output.
std::vector<std::int16_t> steady(std::size_t frames, int channels, std::int16_t value) {
  return std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), value);
}

std::vector<std::int16_t> fill(MusicFeed& feed, std::size_t samples) {
  std::vector<std::int16_t> out(samples, 12345);
  feed.fill(out.data(), out.size());
  return out;
}

// The player's music volume scales what plays from the next sample on,
// over the music's own level, and silences it at 0 without stopping it.
TEST(MusicFeed, ThePlayersVolumeScalesTheMusicWhilePlaying) {
  MusicFeed feed(kFrequency, 1, kFadeSeconds);
  const std::vector<std::int16_t> music = steady(400, 1, 10000);
  feed.play(music.data(), music.size(), 0.5);
  for (const auto& step :
       {std::pair<double, std::int16_t>{1.0, 5000}, {0.3, 1500}, {0.0, 0}, {1.0, 5000}}) {
    feed.set_volume(step.first);
    EXPECT_EQ(fill(feed, 50), std::vector<std::int16_t>(50, step.second)) << step.first;
    EXPECT_TRUE(feed.playing(music.data()));
  }
}

TEST(MusicFeed, PlaysOnceToItsEndAtItsLevel) {
  MusicFeed feed(kFrequency, 2, kFadeSeconds);
  const std::vector<std::int16_t> music = steady(300, 2, 10000);
  EXPECT_EQ(fill(feed, 8), std::vector<std::int16_t>(8, 0));
  feed.play(music.data(), music.size(), 0.5);
  EXPECT_TRUE(feed.playing(music.data()));
  EXPECT_TRUE(feed.sounding());
  const std::vector<std::int16_t> out = fill(feed, 1000);
  EXPECT_TRUE(
      std::all_of(out.begin(), out.begin() + 600, [](std::int16_t s) { return s == 5000; }));
  EXPECT_TRUE(std::all_of(out.begin() + 600, out.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_FALSE(feed.playing(music.data()));
  EXPECT_FALSE(feed.sounding());
}

TEST(MusicFeed, AStopFadesOutInSmallStepsOverTheFade) {
  MusicFeed feed(kFrequency, 1, kFadeSeconds);
  ASSERT_EQ(feed.fade_frames(), 100u);
  const std::vector<std::int16_t> music = steady(1000, 1, 20000);
  feed.play(music.data(), music.size(), 1.0);
  fill(feed, 10);
  feed.stop(music.data());
  // The game hears at once that it has stopped; the mix still fades it.
  EXPECT_FALSE(feed.playing(music.data()));
  EXPECT_TRUE(feed.sounding());
  const std::vector<std::int16_t> out = fill(feed, 200);
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_LE(out[i], out[i - 1]) << i;
    ASSERT_LE(out[i - 1] - out[i], 20000 / 100 + 1) << i;
  }
  EXPECT_GT(out[0], 19000);
  EXPECT_EQ(out[99], 0);
  EXPECT_FALSE(feed.sounding());
}

TEST(MusicFeed, StoppingAnotherMusicOrNoneDoesNothing) {
  MusicFeed feed(kFrequency, 1, kFadeSeconds);
  const std::vector<std::int16_t> music = steady(1000, 1, 1000);
  const std::vector<std::int16_t> other = steady(1000, 1, 1000);
  feed.stop(music.data());
  feed.play(music.data(), music.size(), 1.0);
  feed.stop(other.data());
  EXPECT_TRUE(feed.playing(music.data()));
  EXPECT_EQ(fill(feed, 300), std::vector<std::int16_t>(300, 1000));
}

TEST(MusicFeed, StartingAgainWhileItFadesLetsTheFadeFinishBesideIt) {
  MusicFeed feed(kFrequency, 1, kFadeSeconds);
  // A ramp, so that the new start (from the beginning) and the fading
  // one (further on) can be told apart.
  std::vector<std::int16_t> music(1000);
  for (std::size_t i = 0; i < music.size(); ++i) music[i] = static_cast<std::int16_t>(10 * i);
  feed.play(music.data(), music.size(), 1.0);
  fill(feed, 500);
  feed.stop(music.data());
  feed.play(music.data(), music.size(), 1.0);
  EXPECT_TRUE(feed.playing(music.data()));
  const std::vector<std::int16_t> out = fill(feed, 200);
  for (int i = 0; i < 200; ++i) {
    const double fading = 10.0 * (500 + i) * std::max(0.0, 1.0 - (i + 1) / 100.0);
    ASSERT_NEAR(out[static_cast<std::size_t>(i)], 10.0 * i + fading, 1.5) << i;
  }
  // Stopping many times over keeps at most the quietest fades dropped.
  for (int again = 0; again < 10; ++again) feed.play(music.data(), music.size(), 1.0);
  fill(feed, 100);
  feed.stop(music.data());
  fill(feed, 100);
  EXPECT_FALSE(feed.sounding());
}

TEST(MusicFeed, AForgottenMusicIsSilencedAtOnce) {
  MusicFeed feed(kFrequency, 1, kFadeSeconds);
  const std::vector<std::int16_t> music = steady(1000, 1, 1000);
  feed.play(music.data(), music.size(), 1.0);
  fill(feed, 10);
  feed.stop(music.data());
  feed.play(music.data(), music.size(), 1.0);
  feed.forget(music.data());
  EXPECT_FALSE(feed.playing(music.data()));
  EXPECT_FALSE(feed.sounding());
  EXPECT_EQ(fill(feed, 50), std::vector<std::int16_t>(50, 0));
}

}  // namespace
