// The limiter behind the mix: quiet sound passes raised by the make-up
// gain and nothing else, a loud burst never passes the ceiling, the gain
// never jumps and comes back at the release rate afterwards, and none of
// it depends on how the sound is cut into buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/peak_limiter.h"

namespace {

using luna_internal::LimiterSettings;
using luna_internal::PeakLimiter;

constexpr double kPi = 3.141592653589793;
// The mix at its headroom volume of 12/128, raised back to the files' level.
constexpr double kGameMakeUp = 128.0 / 12.0;

struct MixFormat {
  const char* name;
  int frequency;
  int channels;
  double make_up;
};

const MixFormat kFormats[] = {
    {"44,100 Hz stereo", 44100, 2, kGameMakeUp},
    {"22,050 Hz mono", 22050, 1, kGameMakeUp},
    {"48,000 Hz stereo, make-up 2", 48000, 2, 2.0},
    {"8,000 Hz mono", 8000, 1, kGameMakeUp},
};

// Interleaved frames; the channels differ so that the frame's loudest
// sample, not the first, must set the gain.
class Signal {
 public:
  Signal(int frequency, int channels) : frequency_(frequency), channels_(channels) {}

  // A sine of `peak` (in samples) at 220 Hz for `seconds`.
  Signal& sine(double seconds, double peak) {
    const long frames = length(seconds);
    for (long i = 0; i < frames; ++i, ++frame_)
      put(peak * std::sin(2.0 * kPi * 220.0 * static_cast<double>(frame_) / frequency_));
    return *this;
  }
  // A square wave of `peak` with a period of 100 frames: the loud stack.
  Signal& square(double seconds, double peak) {
    const long frames = length(seconds);
    for (long i = 0; i < frames; ++i, ++frame_) put(frame_ % 100 < 50 ? peak : -peak);
    return *this;
  }
  // Silence with a lone full-scale sample every 37 frames.
  Signal& spikes(double seconds) {
    const long frames = length(seconds);
    for (long i = 0; i < frames; ++i, ++frame_) put(frame_ % 37 == 0 ? -32768.0 : 0.0);
    return *this;
  }
  std::size_t frames() const { return static_cast<std::size_t>(frame_); }
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  long length(double seconds) const { return std::lround(seconds * frequency_); }
  void put(double value) {
    for (int c = 0; c < channels_; ++c) {
      const double v = c == 0 ? value : -0.5 * value;
      samples_.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)));
    }
  }

  int frequency_;
  int channels_;
  long frame_ = 0;
  std::vector<std::int16_t> samples_;
};

PeakLimiter limiter_for(const MixFormat& format) {
  LimiterSettings settings;
  settings.frequency = format.frequency;
  settings.channels = format.channels;
  PeakLimiter limiter;
  limiter.configure(settings, format.make_up);
  return limiter;
}

struct Limited {
  std::vector<std::int16_t> out;
  std::vector<double> gains;  // the gain of each frame handed out
  std::size_t delay = 0;
  int ceiling = 0;
};

// The signal through a fresh limiter, `block` frames a call.
Limited limit(const MixFormat& format, const Signal& signal, std::size_t block) {
  PeakLimiter limiter = limiter_for(format);
  Limited run;
  run.out = signal.samples();
  run.delay = limiter.delay_frames();
  run.ceiling = limiter.ceiling_sample();
  const auto channels = static_cast<std::size_t>(format.channels);
  for (std::size_t at = 0; at < signal.frames(); at += block) {
    const std::size_t count = std::min(block, signal.frames() - at);
    limiter.process(run.out.data() + at * channels, count);
    if (block == 1) run.gains.push_back(limiter.gain());
  }
  return run;
}

// The output frame that carries input frame `frame`, sample `c`.
std::int16_t carried(const Limited& run, const MixFormat& format, std::size_t frame, int c) {
  return run.out[(frame + run.delay) * static_cast<std::size_t>(format.channels) +
                 static_cast<std::size_t>(c)];
}

// The gain may cross its whole range no faster than over the look-ahead.
double largest_gain_step(const MixFormat& format) {
  const long look_ahead = std::lround(LimiterSettings().look_ahead_seconds * format.frequency);
  return format.make_up / static_cast<double>(std::max(1L, look_ahead));
}

double release_step(const MixFormat& format) {
  return std::pow(10.0, LimiterSettings().release_db_per_second / (20.0 * format.frequency));
}

TEST(PeakLimiter, QuietSoundPassesRaisedByTheMakeUpGainAlone) {
  for (const MixFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    // Loud enough after the make-up gain to reach just under the ceiling.
    const double peak = 0.88 * 32768.0 / format.make_up;
    Signal signal(format.frequency, format.channels);
    signal.sine(0.5, peak);
    const Limited run = limit(format, signal, 1);
    for (double g : run.gains) ASSERT_DOUBLE_EQ(g, format.make_up);
    for (std::size_t f = 0; f + run.delay < signal.frames(); ++f) {
      for (int c = 0; c < format.channels; ++c) {
        const double in = signal.samples()[f * static_cast<std::size_t>(format.channels) +
                                           static_cast<std::size_t>(c)];
        ASSERT_EQ(carried(run, format, f, c), static_cast<std::int16_t>(in * format.make_up))
            << "frame " << f;
      }
    }
  }
}

// Loud passages of every shape, one starting at the very first frame.
std::vector<Signal> loud_signals(const MixFormat& format) {
  std::vector<Signal> signals;
  signals.emplace_back(format.frequency, format.channels);
  signals.back().sine(0.1, 1500).square(0.1, 29000).sine(0.8, 1500);
  signals.emplace_back(format.frequency, format.channels);
  signals.back().square(0.05, 32767).sine(0.2, 3000);
  signals.emplace_back(format.frequency, format.channels);
  signals.back().spikes(0.2).sine(0.1, 30000).spikes(0.1);
  return signals;
}

TEST(PeakLimiter, NoSampleEverPassesTheCeilingAndTheGainNeverJumps) {
  for (const MixFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    for (const Signal& signal : loud_signals(format)) {
      const Limited run = limit(format, signal, 1);
      int loudest = 0;
      for (std::int16_t s : run.out) loudest = std::max(loudest, std::abs(int{s}));
      EXPECT_LE(loudest, run.ceiling);
      EXPECT_LT(run.ceiling, 32767);
      // The gain moves across its range over the look-ahead, never at once.
      const double bound = largest_gain_step(format);
      double largest_step = 0.0;
      for (std::size_t i = 1; i < run.gains.size(); ++i)
        largest_step = std::max(largest_step, std::abs(run.gains[i] - run.gains[i - 1]));
      EXPECT_LE(largest_step, bound * (1.0 + 1e-9));
      EXPECT_GT(largest_step, 0.0);
    }
  }
}

TEST(PeakLimiter, TheGainComesBackAtTheReleaseRateAfterABurst) {
  for (const MixFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    constexpr double kBurst = 29000.0;
    Signal signal(format.frequency, format.channels);
    signal.sine(0.1, 1500).square(0.1, kBurst).sine(1.2, 1500);
    const Limited run = limit(format, signal, 1);
    const PeakLimiter reference = limiter_for(format);
    const double lowest = reference.ceiling_sample() / kBurst;
    // The last frame of the burst, where the gain starts back up.
    const double least = *std::min_element(run.gains.begin(), run.gains.end());
    const auto bottom = std::find_if(run.gains.rbegin(), run.gains.rend(),
                                     [&](double g) { return g <= least * (1 + 1e-9); })
                            .base() -
                        1;
    EXPECT_NEAR(*bottom, lowest, 0.01 * lowest);
    // Never faster than the release rate on the way back ...
    const double step = release_step(format);
    for (auto g = bottom + 1; g != run.gains.end(); ++g)
      ASSERT_LE(*g, *(g - 1) * step * (1 + 1e-12));
    // ... and back at the make-up gain when the rate says, give or take
    // the window's smoothing.
    const auto back = std::find_if(bottom, run.gains.end(),
                                   [&](double g) { return g >= format.make_up * (1 - 1e-9); });
    ASSERT_NE(back, run.gains.end());
    const double expected = std::log(format.make_up / lowest) / std::log(step);
    const auto window = static_cast<double>(run.delay + 1);
    EXPECT_NEAR(static_cast<double>(back - bottom), expected, window);
    // From then on the quiet sine passes untouched again.
    const std::size_t tail = signal.frames() - run.delay - 1;
    for (int c = 0; c < format.channels; ++c) {
      const double in = signal.samples()[tail * static_cast<std::size_t>(format.channels) +
                                         static_cast<std::size_t>(c)];
      EXPECT_EQ(carried(run, format, tail, c), static_cast<std::int16_t>(in * format.make_up));
    }
  }
}

TEST(PeakLimiter, TheOutputIsTheSameHoweverTheSoundIsCutIntoBuffers) {
  for (const MixFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    for (const Signal& signal : loud_signals(format)) {
      const Limited whole = limit(format, signal, signal.frames());
      for (std::size_t block :
           {std::size_t{1}, std::size_t{7}, std::size_t{256}, std::size_t{1024}})
        EXPECT_EQ(limit(format, signal, block).out, whole.out) << block << " frames a buffer";
    }
  }
}

TEST(PeakLimiter, ALowerMakeUpGainIsReachedSmoothlyAndAHigherOneAtTheReleaseRate) {
  const MixFormat format = kFormats[0];
  PeakLimiter limiter = limiter_for(format);
  Signal signal(format.frequency, format.channels);
  signal.sine(1.0, 1000);
  std::vector<std::int16_t> samples = signal.samples();
  const auto channels = static_cast<std::size_t>(format.channels);
  std::vector<double> gains;
  for (std::size_t f = 0; f < signal.frames(); ++f) {
    if (f == 1000) limiter.set_make_up_gain(2.0);
    if (f == 20000) limiter.set_make_up_gain(format.make_up);
    limiter.process(samples.data() + f * channels, 1);
    gains.push_back(limiter.gain());
  }
  const double bound = largest_gain_step(format);
  const double step = release_step(format);
  for (std::size_t i = 1; i < gains.size(); ++i) {
    ASSERT_LE(std::abs(gains[i] - gains[i - 1]), bound * (1 + 1e-9)) << i;
    ASSERT_LE(gains[i], gains[i - 1] * step * (1 + 1e-12)) << i;
  }
  EXPECT_DOUBLE_EQ(gains[19999], 2.0);
  EXPECT_DOUBLE_EQ(gains.back(), format.make_up);
}

// The sounds are loaded, and the make-up gain handed over, before the mixer
// has mixed a single frame or while it mixes silence: the first sound after
// them must already come out at the new gain.
TEST(PeakLimiter, ANewMakeUpGainAppliesAtOnceWhileNothingSounds) {
  for (const MixFormat& format : kFormats) {
    SCOPED_TRACE(format.name);
    LimiterSettings settings;
    settings.frequency = format.frequency;
    settings.channels = format.channels;
    const auto channels = static_cast<std::size_t>(format.channels);
    for (const double silence_seconds : {0.0, 0.001, 0.01}) {
      SCOPED_TRACE(silence_seconds);
      PeakLimiter limiter;
      limiter.configure(settings, 1.0);
      Signal signal(format.frequency, format.channels);
      signal.sine(silence_seconds, 0.0);
      const std::size_t quiet = signal.frames();
      signal.sine(0.2, 1000).sine(0.05, 0.0).sine(0.2, 1000);
      std::vector<std::int16_t> samples = signal.samples();
      const std::size_t second_sound =
          signal.frames() - static_cast<std::size_t>(std::lround(0.2 * format.frequency));
      for (std::size_t f = 0; f < signal.frames(); ++f) {
        // A window of silence, or none at all before the first frame.
        if (f == quiet || f == second_sound)
          limiter.set_make_up_gain(f == quiet ? format.make_up : 2.0);
        limiter.process(samples.data() + f * channels, 1);
        if (f >= second_sound) {
          ASSERT_DOUBLE_EQ(limiter.gain(), 2.0) << "frame " << f;
        } else if (f >= quiet) {
          ASSERT_DOUBLE_EQ(limiter.gain(), format.make_up) << "frame " << f;
        }
      }
    }
  }
}

TEST(PeakLimiter, DoesNothingBeforeItIsConfigured) {
  std::vector<std::int16_t> samples = {32767, -32768, 5};
  PeakLimiter().process(samples.data(), 3);
  EXPECT_EQ(samples, (std::vector<std::int16_t>{32767, -32768, 5}));
}

}  // namespace
