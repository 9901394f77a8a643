// The gain arithmetic behind the mix's output: a look-ahead peak limiter
// over interleaved signed 16-bit frames. Quiet passages are raised by a
// make-up gain; a loud one is met by a gain that starts to fall shortly
// before it, so that no sample ever passes the ceiling, and rises back
// slowly afterwards. The gain moves in small steps only, never in a jump.
//
// The look-ahead costs as many frames of delay: the output is the input of
// a moment before. The limiter allocates only in configure().
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

struct LimiterSettings {
  int frequency = 44100;  // frames a second
  int channels = 2;       // samples a frame
  // The loudest output, as a fraction of full scale (32,768).
  double ceiling = 0.9;
  // How long before a peak the gain starts to fall, and so the delay.
  double look_ahead_seconds = 0.002;
  // How fast the gain comes back once the mix is quiet again.
  double release_db_per_second = 60.0;
};

class PeakLimiter {
 public:
  // Starts afresh for the settings: silence behind, at the make-up gain.
  void configure(const LimiterSettings& settings, double make_up_gain);
  // The gain of a quiet mix. A change is reached smoothly, or at once
  // while nothing sounds.
  void set_make_up_gain(double gain);
  // Limits `frames` whole frames in place; any number of frames a call.
  // Does nothing before configure().
  void process(std::int16_t* samples, std::size_t frames);

  // The gain applied to the frame last handed out.
  double gain() const { return gain_; }
  double make_up_gain() const { return make_up_; }
  std::size_t channels() const { return channels_; }
  // How many frames the output lags behind the input.
  std::size_t delay_frames() const { return window_ - 1; }
  // The largest output sample there can be.
  int ceiling_sample() const;

 private:
  // The gain a frame of this peak can take without passing the ceiling.
  double wanted_gain(int peak) const;
  // The least wanted gain of the window's frames, the newest included.
  double least_wanted(double wanted);
  // The smoothed gain for the frame leaving the delay line.
  double smoothed(double held);

  std::size_t channels_ = 0;
  std::size_t window_ = 1;
  double ceiling_ = 0.0;
  double make_up_ = 1.0;
  double release_step_ = 1.0;  // the factor the gain may rise by a frame
  double gain_ = 1.0;
  std::uint64_t frame_ = 0;  // frames taken in so far
  // How many of the last frames taken in were silent, up to the window's
  // length; the silence before the first frame counts as a whole window.
  std::size_t quiet_frames_ = 0;

  std::vector<std::int16_t> delay_;  // the window's frames, as a ring
  // Candidates for the window's least wanted gain: increasing in both
  // frame number and gain, as a ring of window_ entries.
  std::vector<std::uint64_t> minimum_frames_;
  std::vector<double> minimum_gains_;
  std::size_t minimum_first_ = 0;
  std::size_t minimum_count_ = 0;
  // The window's gains after the release, whose mean is applied.
  std::vector<double> held_;
  double held_sum_ = 0.0;
  std::size_t at_make_up_ = 0;  // how many of them are the make-up gain
  double last_held_ = 1.0;
};

}  // namespace luna_internal
