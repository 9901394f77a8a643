/*
 * Makes sounds as lists of doubles: Tone and HeldNoise create a signal, Shape and LowPass change
 * it in place, MixInto adds it to another, and ToPcm turns the result into 16-bit samples. Curves
 * are read at the time since their own signal began, so shaping before mixing follows the note and
 * shaping after follows the whole mix. Levels may pass 1.0 until ToPcm rescales them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// One period of each wave shape, phase in [0, 1).
double wave_value(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::SINE:
      return std::sin(TWO_PI * phase);
    case Wave::TRIANGLE:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::SQUARE:
      return phase < duty ? 1.0 : -1.0;
    case Wave::SAW:
      return 2.0 * phase - 1.0;
  }
  return 0.0;
}

}  // namespace

size_t SampleCount(double seconds) {
  return static_cast<size_t>(std::lround(std::max(0.0, seconds) * SAMPLE_RATE));
}

double SampleTime(size_t i) {
  return static_cast<double>(i) / SAMPLE_RATE;
}

Signal Tone(double seconds, Wave wave, const Curve& frequency, const Curve& duty) {
  Signal out(SampleCount(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SampleTime(i);
    out[i] = wave_value(wave, phase, duty(t));
    // Adding up phase keeps the wave continuous while the frequency changes; computing it from t
    // times the current frequency would make it jump.
    phase += frequency(t) / SAMPLE_RATE;
    phase -= std::floor(phase);
  }
  return out;
}

Signal Tone(double seconds, Wave wave, const Curve& frequency) {
  return Tone(seconds, wave, frequency, Constant(0.5));
}

Signal HeldNoise(double seconds, const Curve& rate, Rng& rng) {
  Signal out(SampleCount(seconds));
  // Starting full makes the first sample draw a value at any positive rate. Later, at 11025 Hz,
  // hold grows by 0.5 a sample, so each value lasts two.
  double hold = 1.0;
  double value = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    hold += rate(SampleTime(i)) / SAMPLE_RATE;
    if (hold >= 1.0) {
      hold -= std::floor(hold);
      value = rng.Signed();
    }
    out[i] = value;
  }
  return out;
}

void Shape(Signal& signal, const Curve& gain) {
  for (size_t i = 0; i < signal.size(); ++i) signal[i] *= gain(SampleTime(i));
}

void LowPass(Signal& signal, const Curve& cutoff) {
  double state = 0.0;
  for (size_t i = 0; i < signal.size(); ++i) {
    // A cutoff of 900 Hz gives k of about 0.23, the share of the gap closed per sample.
    const double k = 1.0 - std::exp(-TWO_PI * cutoff(SampleTime(i)) / SAMPLE_RATE);
    state += k * (signal[i] - state);
    signal[i] = state;
  }
}

void MixInto(Signal& dst, const Signal& src, double at, double gain) {
  const size_t start = SampleCount(at);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

Curve Constant(double value) {
  return [value](double) { return value; };
}

Curve Decay(double time_constant) {
  return [time_constant](double t) { return std::exp(-t / time_constant); };
}

Curve Ramp(double from, double to, double seconds) {
  return [=](double t) { return t >= seconds ? to : from + (to - from) * (t / seconds); };
}

Curve Glide(double from, double to, double seconds) {
  // Equal times give equal ratios: 1800 to 220 passes about 629 halfway. Both ends must be nonzero
  // and of one sign.
  return [=](double t) { return t >= seconds ? to : from * std::pow(to / from, t / seconds); };
}

Pcm ToPcm(const Signal& signal, double peak_dbfs) {
  constexpr size_t edge = 32;
  Signal s = signal;
  // Fading comes before the peak search, so the loudest sample left is the one that reaches the
  // target.
  for (size_t i = 0; i < edge && i < s.size(); ++i) {
    const double g = static_cast<double>(i) / edge;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  const double target = 32767.0 * std::pow(10.0, peak_dbfs / 20.0);
  // Silence has no peak to divide by and stays zero. At -3 dBFS the target is about 23197.
  const double scale = peak > 0.0 ? target / peak : 0.0;
  Pcm out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lround(s[i] * scale));
  }
  return out;
}

}  // namespace assetgen
