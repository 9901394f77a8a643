// The gain a frame gets is the mean, over a window of frames, of gains each
// no higher than what the loudest frame of its own window allows. Every
// frame lies in the windows of all the gains its mean takes in, so none of
// them lets it pass the ceiling, and the mean moves by at most a window's
// share of the gain's range from one frame to the next. The window is the
// look-ahead; the output is delayed by it, less one frame.
#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace luna_internal {

namespace {

constexpr double kFullScale = 32768.0;

}  // namespace

void PeakLimiter::configure(const LimiterSettings& settings, double make_up_gain) {
  channels_ = static_cast<std::size_t>(std::max(1, settings.channels));
  const double frequency = std::max(1, settings.frequency);
  window_ =
      static_cast<std::size_t>(std::max(1L, std::lround(settings.look_ahead_seconds * frequency)));
  ceiling_ = settings.ceiling * kFullScale;
  make_up_ = make_up_gain;
  release_step_ = std::pow(10.0, settings.release_db_per_second / (20.0 * frequency));
  gain_ = make_up_gain;
  frame_ = 0;
  quiet_frames_ = window_;
  delay_.assign(window_ * channels_, 0);
  minimum_frames_.assign(window_, 0);
  minimum_gains_.assign(window_, 0.0);
  minimum_first_ = 0;
  minimum_count_ = 0;
  // What came before was silence, which wanted the make-up gain.
  held_.assign(window_, make_up_gain);
  held_sum_ = make_up_gain * static_cast<double>(window_);
  at_make_up_ = window_;
  last_held_ = make_up_gain;
}

void PeakLimiter::set_make_up_gain(double gain) {
  make_up_ = gain;
  if (quiet_frames_ >= window_) {
    // Nothing sounds in the window, so no one hears the gain jump there.
    std::fill(held_.begin(), held_.end(), gain);
    held_sum_ = gain * static_cast<double>(window_);
    last_held_ = gain;
    minimum_count_ = 0;
  }
  at_make_up_ = static_cast<std::size_t>(std::count(held_.begin(), held_.end(), gain));
}

int PeakLimiter::ceiling_sample() const {
  return static_cast<int>(std::floor(ceiling_));
}

double PeakLimiter::wanted_gain(int peak) const {
  if (static_cast<double>(peak) * make_up_ <= ceiling_) return make_up_;
  return ceiling_ / peak;
}

double PeakLimiter::least_wanted(double wanted) {
  const auto at = [this](std::size_t i) { return (minimum_first_ + i) % window_; };
  // The oldest candidate leaves once its frame is out of the window.
  if (minimum_count_ > 0 && minimum_frames_[minimum_first_] + window_ <= frame_) {
    minimum_first_ = at(1);
    --minimum_count_;
  }
  // Candidates no lower than the newest can never be the least again.
  while (minimum_count_ > 0 && minimum_gains_[at(minimum_count_ - 1)] >= wanted) --minimum_count_;
  minimum_frames_[at(minimum_count_)] = frame_;
  minimum_gains_[at(minimum_count_)] = wanted;
  ++minimum_count_;
  return minimum_gains_[minimum_first_];
}

double PeakLimiter::smoothed(double held) {
  const std::size_t slot = frame_ % window_;
  if (held_[slot] == make_up_) --at_make_up_;
  if (held == make_up_) ++at_make_up_;
  held_sum_ += held - held_[slot];
  held_[slot] = held;
  // Summed afresh once a window, at the same frames however the input is
  // cut into buffers, so that rounding never piles up.
  if (slot + 1 == window_) {
    held_sum_ = 0.0;
    for (double h : held_) held_sum_ += h;
  }
  // A mix that wants nothing but the make-up gain gets exactly that, not
  // the sum's rounding of it.
  if (at_make_up_ == window_) return make_up_;
  return held_sum_ / static_cast<double>(window_);
}

void PeakLimiter::process(std::int16_t* samples, std::size_t frames) {
  if (channels_ == 0) return;
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* frame = samples + f * channels_;
    int peak = 0;
    for (std::size_t c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(int{frame[c]}));
    if (peak > 0)
      quiet_frames_ = 0;
    else if (quiet_frames_ < window_)
      ++quiet_frames_;
    // The gain falls at once to what the window allows, and rises only at
    // the release rate.
    last_held_ = std::min(least_wanted(wanted_gain(peak)), last_held_ * release_step_);
    gain_ = smoothed(last_held_);
    std::int16_t* in = delay_.data() + (frame_ % window_) * channels_;
    const std::int16_t* out = delay_.data() + ((frame_ + 1) % window_) * channels_;
    std::copy(frame, frame + channels_, in);
    // Towards zero, so that rounding never lifts a sample past the ceiling.
    for (std::size_t c = 0; c < channels_; ++c)
      frame[c] = static_cast<std::int16_t>(static_cast<double>(out[c]) * gain_);
    ++frame_;
  }
}

}  // namespace luna_internal
