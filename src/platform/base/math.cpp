// Table-based trigonometry and the random generator. Nothing here needs SDL
// or Luna::Start, so game objects can be tested without a window.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/base/random.h"
#include "platform/luna_io.h"

namespace {

constexpr long kFullTurn = 65536;
constexpr long kQuarterTurn = 16384;
constexpr long kHalfTurn = 32768;
constexpr long kOctant = 8192;
constexpr double kPi = 3.14159265358979323846;

struct SineTable {
  std::array<float, kFullTurn> value;

  // Fills the first quadrant from std::sin and mirrors it into the other
  // three, so that the table is exactly symmetric and the quarter turns are
  // exactly 0, 1, 0 and -1.
  SineTable() : value() {
    for (long i = 1; i < kQuarterTurn; ++i) {
      const double radians = static_cast<double>(i) * kPi / static_cast<double>(kHalfTurn);
      const auto s = static_cast<float>(std::sin(radians));
      value[static_cast<std::size_t>(i)] = s;
      value[static_cast<std::size_t>(kHalfTurn - i)] = s;
      value[static_cast<std::size_t>(kHalfTurn + i)] = -s;
      value[static_cast<std::size_t>(kFullTurn - i)] = -s;
    }
    value[0] = 0.0f;
    value[kQuarterTurn] = 1.0f;
    value[kHalfTurn] = 0.0f;
    value[kHalfTurn + kQuarterTurn] = -1.0f;
  }
};

// atan(i / 8192) in angle units for i = 0..8192: the angle within one
// octant of a vector whose shorter side is i/8192 of its longer one.
struct OctantTable {
  std::array<long, kOctant + 1> value;

  OctantTable() : value() {
    for (long i = 0; i <= kOctant; ++i) {
      const double radians = std::atan(static_cast<double>(i) / static_cast<double>(kOctant));
      value[static_cast<std::size_t>(i)] =
          std::lround(radians * static_cast<double>(kHalfTurn) / kPi);
    }
  }
};

// Built before main and never changed afterwards. No static initialiser
// of the game calls into LunaMath, so the order of files does not matter.
const SineTable sine_table;
const OctantTable octant_table;

// The low 16 bits of an angle; going through unsigned makes negative angles
// wrap in two's complement (-1 is 65535) without overflow.
std::size_t angle_index(long angle, unsigned long offset) {
  return static_cast<std::size_t>((static_cast<unsigned long>(angle) + offset) & 0xFFFFul);
}

// Angle of the shorter side over the longer, 0..8192 angle units.
long octant_angle(double shorter, double longer) {
  double ratio = shorter / longer;
  // Both sides infinite give NaN: treat such a vector as the diagonal.
  if (!(ratio <= 1.0)) ratio = 1.0;
  const long index = std::lround(ratio * static_cast<double>(kOctant));
  return octant_table.value[static_cast<std::size_t>(index)];
}

using luna_internal::random_state;

// SplitMix64: a small generator whose output does not depend on the
// standard library, and which works from any state, zero included.
std::uint64_t next_random() {
  random_state.state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = random_state.state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A uniform integer in 0..span, both included, without the bias a plain
// remainder would give.
std::uint64_t random_up_to(std::uint64_t span) {
  if (span == UINT64_MAX) return next_random();
  const std::uint64_t count = span + 1;
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % count);
  std::uint64_t draw = next_random();
  while (draw >= limit) draw = next_random();
  return draw % count;
}

}  // namespace

namespace luna_internal {

// The generator's state is seeded from the clock when the layer's state is
// made (before main); LunaMath::SetSeed (and LunaTest::SeedRandom) replace
// the seed for a repeatable run.
std::uint64_t clock_seed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(now.count());
}

RandomState random_state;

void seed_random(std::uint64_t seed) {
  random_state.seed = seed;
  random_state.state = seed;
}

}  // namespace luna_internal

float LunaMath::Sin(long angle) {
  return sine_table.value[angle_index(angle, 0)];
}

float LunaMath::Cos(long angle) {
  return sine_table.value[angle_index(angle, kQuarterTurn)];
}

long LunaMath::Atan(float dx, float dy) {
  // A vector without a direction points down, like (0, 0).
  if (std::isnan(dx) || std::isnan(dy)) return kQuarterTurn;
  if (dx == 0.0f) return dy >= 0.0f ? kQuarterTurn : kQuarterTurn * 3;
  if (dy == 0.0f) return dx > 0.0f ? 0 : kHalfTurn;
  const double ax = std::fabs(static_cast<double>(dx));
  const double ay = std::fabs(static_cast<double>(dy));
  // Angle from +x within the first quadrant, mirrored into the vector's own.
  const long a = ax >= ay ? octant_angle(ay, ax) : kQuarterTurn - octant_angle(ax, ay);
  if (dx > 0.0f) {
    // Just below +x this gives 65536, which as a heading is the same as 0.
    return dy > 0.0f ? a : kFullTurn - a;
  }
  return dy > 0.0f ? kHalfTurn - a : kHalfTurn + a;
}

long LunaMath::Rand(long lo, long hi) {
  // Bounds given the wrong way round are taken the right way round.
  if (hi < lo) {
    const long swap = lo;
    lo = hi;
    hi = swap;
  }
  // Unsigned arithmetic: hi - lo may not fit in a long.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  return static_cast<long>(static_cast<std::uint64_t>(lo) + random_up_to(span));
}

float LunaMath::RandF() {
  // 15 random bits over 32767, so that both 0 and 1 can come out.
  const auto draw = static_cast<long>(next_random() >> 49);
  return static_cast<float>(draw) / 32767.0f;
}

unsigned long long LunaMath::GetSeed() {
  return random_state.seed;
}

void LunaMath::SetSeed(unsigned long long seed) {
  luna_internal::seed_random(seed);
}
