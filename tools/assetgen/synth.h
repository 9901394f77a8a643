// The few building blocks every sound is made of: oscillators with a
// frequency that changes over time, noise, gain curves, a filter, mixing and
// the final scaling to 16-bit samples.
#pragma once

#include <functional>
#include <vector>

#include "rng.h"
#include "wav.h"

namespace assetgen {

constexpr double TWO_PI = 6.283185307179586;

using Signal = std::vector<double>;
// A value over time, time in seconds from the start of the signal.
using Curve = std::function<double(double)>;

enum class Wave { SINE, TRIANGLE, SQUARE, SAW };

size_t SampleCount(double seconds);
double SampleTime(size_t i);

// An oscillator of `seconds` whose frequency (Hz) follows `frequency`; a
// square wave's duty cycle follows `duty` (0..1).
Signal Tone(double seconds, Wave wave, const Curve& frequency, const Curve& duty);
Signal Tone(double seconds, Wave wave, const Curve& frequency);
// Noise held for 1/rate s per value (a falling rate sounds crunchier).
Signal HeldNoise(double seconds, const Curve& rate, Rng& rng);

// Multiplies every sample by the curve's value at its time.
void Shape(Signal& signal, const Curve& gain);
// One-pole low-pass with a cutoff (Hz) that may change over time.
void LowPass(Signal& signal, const Curve& cutoff);
// Adds `src` times `gain` into `dst` starting at `at` seconds, growing
// `dst` when needed.
void MixInto(Signal& dst, const Signal& src, double at, double gain);

// Gain curves.
Curve Constant(double value);
// Exponential decay with the given time constant.
Curve Decay(double time_constant);
// Straight line from `from` at time 0 to `to` at `seconds`, then `to`.
Curve Ramp(double from, double to, double seconds);
// Exponential glide (for pitch), from `from` to `to` over `seconds`.
Curve Glide(double from, double to, double seconds);

// Scales the signal so that its loudest sample sits at `peak_dbfs`, with a
// few samples of fade at both ends against clicks, and rounds to 16 bits.
Pcm ToPcm(const Signal& signal, double peak_dbfs);

}  // namespace assetgen
