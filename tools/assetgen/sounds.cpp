#include "sounds.h"

#include <cmath>

#include "synth.h"

namespace assetgen {

namespace {

// Peaks: effects sit at -3 dBFS. The march is a little lower so it never
// covers the effects, and the graze tick lower still, because it repeats
// every few frames while bullets stream past.
constexpr double EFFECT_PEAK = -3.0;
constexpr double MARCH_PEAK = -4.5;
constexpr double GRAZE_PEAK = -7.0;
// The shot is a dense square wave fired all game long, and the theme plays
// under everything else: both sit below the other effects.
constexpr double SHOT_PEAK = -5.0;
constexpr double THEME_PEAK = -4.5;

// One heavy step of the march: a low body whose pitch drops into place, a
// sub-octave under it, and a dull knock of filtered noise at the start.
Pcm march_step(double frequency, double seconds, uint64_t seed) {
  Signal body = Tone(seconds, Wave::TRIANGLE, Glide(frequency * 1.8, frequency, 0.025));
  Shape(body, Decay(0.045));
  Signal sub = Tone(seconds, Wave::SINE, Glide(frequency, frequency * 0.5, 0.03));
  Shape(sub, Decay(0.06));
  Rng rng(seed);
  Signal knock = HeldNoise(0.03, Constant(6000.0), rng);
  LowPass(knock, Constant(900.0));
  Shape(knock, Decay(0.006));
  Signal mix;
  MixInto(mix, body, 0.0, 0.7);
  MixInto(mix, sub, 0.0, 0.6);
  MixInto(mix, knock, 0.0, 1.2);
  return ToPcm(mix, MARCH_PEAK);
}

// The march descends A2, G2, F2, E2; the closing bar drops to D2 and C2 and
// ends on a longer, lower A1.
Pcm walk_1() {
  return march_step(110.0, 0.12, 1);
}
Pcm walk_2() {
  return march_step(98.0, 0.12, 2);
}
Pcm walk_3() {
  return march_step(87.31, 0.12, 3);
}
Pcm walk_4() {
  return march_step(82.41, 0.12, 4);
}
Pcm walk_5() {
  return march_step(73.42, 0.12, 5);
}
Pcm walk_6() {
  return march_step(65.41, 0.13, 6);
}
Pcm walk_7() {
  return march_step(55.0, 0.14, 7);
}

// A quick laser zap: a narrow pulse sweeping down, widening as it falls.
Pcm myshot() {
  constexpr double length = 0.16;
  Signal zap = Tone(length, Wave::SQUARE, Glide(1800.0, 220.0, length), Ramp(0.12, 0.5, length));
  LowPass(zap, Constant(6000.0));
  Shape(zap, Decay(0.06));
  return ToPcm(zap, SHOT_PEAK);
}

// A crunchy burst: coarse noise and a square both falling in pitch.
Pcm enemyhit() {
  constexpr double length = 0.38;
  Rng rng(0xE11);
  Signal crunch = HeldNoise(length, Glide(9000.0, 600.0, length), rng);
  Shape(crunch, Decay(0.1));
  Signal drop = Tone(length, Wave::SQUARE, Glide(520.0, 70.0, 0.25));
  Shape(drop, Decay(0.07));
  Signal mix;
  MixInto(mix, crunch, 0.0, 0.8);
  MixInto(mix, drop, 0.0, 0.45);
  return ToPcm(mix, EFFECT_PEAK);
}

// A very short, bright tick: two high partials gone within 30 ms, so a
// stream of them stays a patter and does not smear into noise.
Pcm graze() {
  constexpr double length = 0.03;
  Signal a = Tone(length, Wave::SINE, Constant(3520.0));
  Signal b = Tone(length, Wave::SINE, Constant(5280.0));
  Signal mix;
  MixInto(mix, a, 0.0, 1.0);
  MixInto(mix, b, 0.0, 0.5);
  Shape(mix, Decay(0.006));
  return ToPcm(mix, GRAZE_PEAK);
}

// A long, heavy explosion: a deep boom under rumbling noise whose colour
// darkens as it dies away.
Pcm myshiphit() {
  constexpr double length = 1.8;
  Rng rng(0x5417);
  Signal rumble = HeldNoise(length, Glide(14000.0, 2500.0, length), rng);
  LowPass(rumble, Glide(3500.0, 140.0, 1.2));
  Shape(rumble, Decay(0.45));
  Signal boom = Tone(length, Wave::SINE, Glide(70.0, 28.0, 0.8));
  Shape(boom, Decay(0.35));
  Signal crackle = HeldNoise(0.25, Constant(11000.0), rng);
  Shape(crackle, Decay(0.05));
  Signal mix;
  MixInto(mix, rumble, 0.0, 1.6);
  MixInto(mix, boom, 0.0, 0.9);
  MixInto(mix, crackle, 0.0, 0.5);
  return ToPcm(mix, EFFECT_PEAK);
}

// A plucked pulse note for the arpeggio and the chime.
Signal pluck(double frequency, double seconds, double decay) {
  Signal note = Tone(seconds, Wave::SQUARE, Constant(frequency), Constant(0.25));
  Signal body = Tone(seconds, Wave::TRIANGLE, Constant(frequency * 0.5));
  MixInto(note, body, 0.0, 0.6);
  LowPass(note, Constant(7000.0));
  Shape(note, Decay(decay));
  return note;
}

// A rising, rewarding arpeggio: C major climbing two octaves, the top note
// ringing out.
Pcm bonus_hit() {
  const double notes[] = {523.25, 659.26, 783.99, 1046.5, 1318.5, 1568.0, 2093.0};
  Signal mix;
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    MixInto(mix, pluck(notes[i], last ? 0.5 : 0.12, last ? 0.16 : 0.05), 0.055 * i, 1.0);
  }
  return ToPcm(mix, EFFECT_PEAK);
}

// A bell partial set: the inharmonic overtones make it a chime, not a beep.
Signal bell(double frequency, double seconds) {
  const double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.25}, {8.93, 0.12}};
  Signal out;
  for (const auto& p : partials) {
    Signal s = Tone(seconds, Wave::SINE, Constant(frequency * p[0]));
    Shape(s, Decay(0.35 / p[0] + 0.1));
    MixInto(out, s, 0.0, p[1]);
  }
  return out;
}

// A bright chime: two bell strikes a fifth apart, then the octave.
Pcm start() {
  Signal mix;
  MixInto(mix, bell(1318.5, 0.9), 0.0, 1.0);
  MixInto(mix, bell(1975.5, 0.9), 0.09, 0.8);
  MixInto(mix, bell(2637.0, 0.9), 0.18, 0.6);
  return ToPcm(mix, EFFECT_PEAK);
}

// The saucer's theme: a warbling siren that climbs and falls over a little
// four-step figure, with a soft pulsing drone beneath; it fades out over its
// last second so it ends cleanly however the crossing ends.
Pcm bonus_ship() {
  constexpr double length = 5.0;
  constexpr double fade_from = 4.0;
  const double figure[] = {880.0, 1046.5, 987.77, 1174.7};
  const Curve siren = [&figure](double t) {
    const int step = static_cast<int>(t / 0.25) % 4;
    const double warble = std::sin(TWO_PI * 9.0 * t);
    const double sweep = std::sin(TWO_PI * 0.5 * t);
    return figure[step] * (1.0 + 0.06 * warble + 0.03 * sweep);
  };
  Signal lead = Tone(length, Wave::TRIANGLE, siren);
  Signal edge = Tone(length, Wave::SQUARE, siren, Constant(0.3));
  LowPass(edge, Constant(3000.0));
  Signal drone = Tone(length, Wave::SQUARE, Constant(110.0), Constant(0.5));
  LowPass(drone, Constant(600.0));
  Shape(drone, [](double t) { return 0.6 + 0.4 * std::sin(TWO_PI * 4.0 * t); });
  Signal mix;
  MixInto(mix, lead, 0.0, 0.8);
  MixInto(mix, edge, 0.0, 0.25);
  MixInto(mix, drone, 0.0, 0.35);
  Shape(mix, [](double t) {
    const double in = std::min(1.0, t / 0.05);
    const double out =
        t < fade_from ? 1.0 : std::max(0.0, 1.0 - (t - fade_from) / (length - fade_from));
    return in * out * out;
  });
  return ToPcm(mix, THEME_PEAK);
}

}  // namespace

std::vector<SoundFile> SoundFiles() {
  return {
      {"walk_1.wav", walk_1}, {"walk_2.wav", walk_2},         {"walk_3.wav", walk_3},
      {"walk_4.wav", walk_4}, {"walk_5.wav", walk_5},         {"walk_6.wav", walk_6},
      {"walk_7.wav", walk_7}, {"myshot.wav", myshot},         {"enemyhit.wav", enemyhit},
      {"graze.wav", graze},   {"myshiphit.wav", myshiphit},   {"bonus_hit.wav", bonus_hit},
      {"start.wav", start},   {"bonus_ship.wav", bonus_ship},
  };
}

}  // namespace assetgen
