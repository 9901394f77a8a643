// Table trigonometry, the octant arctangent and the seeded generator. None
// of this needs a window or Luna::Start.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

// Checks LunaMath's integer angles and random draws against fixed tables, the standard library's
// trigonometry and statistical bounds. Angles run 65536 to the turn, so a quarter turn is 16384;
// Sin and Cos take such an angle and Atan gives one back. The generator's state lives outside the
// tests, so those that draw numbers first call LunaTest::SeedRandom, which makes their sequences
// repeatable. The angle tests keep no state and can run in any order.
constexpr long kFullTurn = 65536;
constexpr double kPi = 3.14159265358979323846;

double radians_of(long angle) {
  return static_cast<double>(angle) * 2.0 * kPi / kFullTurn;
}

// Distance between two headings on the circle, in angle units.
long heading_distance(long a, long b) {
  // The remainder takes the sign of the dividend, so a turn is added and the remainder taken again
  // to land in 0..65535. For a = 1 and b = 65535 that is -65534, then 2; with the two swapped it
  // is 65534, which the next line folds back to 2.
  const long d = ((a - b) % kFullTurn + kFullTurn) % kFullTurn;
  return d > kFullTurn / 2 ? kFullTurn - d : d;
}

TEST(LunaMathSin, QuarterTurnsAreExactAndArgumentsWrapInTwosComplement) {
  struct Case {
    long angle;
    float sin;
    float cos;
  };
  // The comparison is exact, but 0.0f equals -0.0f, so the sign of a zero result is not checked.
  const Case cases[] = {
      {0, 0.0f, 1.0f},
      {16384, 1.0f, 0.0f},
      {32768, 0.0f, -1.0f},
      {49152, -1.0f, 0.0f},
      {65536, 0.0f, 1.0f},
      {65536 + 16384, 1.0f, 0.0f},
      {-16384, -1.0f, 0.0f},
      {-32768, 0.0f, -1.0f},
      {-49152, 1.0f, 0.0f},
      {-65536, 0.0f, 1.0f},
      {16384 + 65536L * 1000, 1.0f, 0.0f},
      {LONG_MIN, 0.0f, 1.0f},  // low 16 bits of the most negative long are 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LunaMath::Sin(c.angle), c.sin) << "angle " << c.angle;
    EXPECT_EQ(LunaMath::Cos(c.angle), c.cos) << "angle " << c.angle;
  }
}

TEST(LunaMathSin, AnyIntegerActsAsItsLow16Bits) {
  const long angles[] = {-1, -2, -12345, -65535, -65537, 65537, 1000000, LONG_MAX, LONG_MIN + 7};
  for (long angle : angles) {
    // Going through unsigned long makes the mask independent of the sign: -1 becomes 65535, and
    // LONG_MIN + 7 becomes 7.
    const long low = static_cast<long>(static_cast<unsigned long>(angle) & 0xFFFFul);
    EXPECT_EQ(LunaMath::Sin(angle), LunaMath::Sin(low)) << "angle " << angle;
    EXPECT_EQ(LunaMath::Cos(angle), LunaMath::Cos(low)) << "angle " << angle;
  }
}

TEST(LunaMathSin, MatchesTheSineOfEveryAngleAndIsExactlySymmetric) {
  for (long a = 0; a < kFullTurn; ++a) {
    ASSERT_NEAR(LunaMath::Sin(a), std::sin(radians_of(a)), 1e-6) << "angle " << a;
    ASSERT_EQ(LunaMath::Sin(32768 - a), LunaMath::Sin(a)) << "angle " << a;
    ASSERT_EQ(LunaMath::Sin(-a), -LunaMath::Sin(a)) << "angle " << a;
  }
}

TEST(LunaMathCos, IsTheSineAQuarterTurnLaterForEveryAngle) {
  // Three turns, starting below zero, so the quarter-turn offset is also tried on negative angles
  // and across each wrap.
  for (long a = -kFullTurn; a < 2 * kFullTurn; ++a)
    ASSERT_EQ(LunaMath::Cos(a), LunaMath::Sin(a + 16384)) << "angle " << a;
}

TEST(LunaMathAtan, AxesDiagonalsAndTheNullVector) {
  struct Case {
    float dx;
    float dy;
    long angle;
  };
  // The null vector gives 16384, the same as straight along +y, whatever the signs of its zeros. A
  // negative zero in dy must not move an axis either: (3, -0) stays 0 and (-3, -0) stays 32768.
  const Case cases[] = {
      {0.0f, 0.0f, 16384},    {-0.0f, -0.0f, 16384},  {0.0f, 5.0f, 16384},  {0.0f, -5.0f, 49152},
      {-0.0f, 0.001f, 16384}, {3.0f, 0.0f, 0},        {-3.0f, 0.0f, 32768}, {3.0f, -0.0f, 0},
      {-3.0f, -0.0f, 32768},  {1.0f, 1.0f, 8192},     {-1.0f, 1.0f, 24576}, {-1.0f, -1.0f, 40960},
      {1.0f, -1.0f, 57344},   {250.0f, 250.0f, 8192}, {1e-4f, 1e-4f, 8192}, {1e30f, 0.5f, 0},
      {0.5f, 1e30f, 16384},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LunaMath::Atan(c.dx, c.dy), c.angle) << "(" << c.dx << ", " << c.dy << ")";
}

TEST(LunaMathAtan, EachOctantLiesBetweenItsBoundaries) {
  // Just off each axis and each diagonal, on both sides.
  struct Case {
    float dx;
    float dy;
    long lo;
    long hi;
  };
  const float e = 1e-3f;
  // The limits leave out the boundary angles themselves. The vector (1, 0.001) lies about 10 units
  // above the +x axis, so an answer of 0 would fail. The first octant appears twice, once near its
  // axis and once near its diagonal.
  const Case cases[] = {
      {1.0f, e, 1, 8191},        {1.0f - e, 1.0f, 8193, 16383},
      {-e, 1.0f, 16385, 24575},  {-1.0f, 1.0f - e, 24577, 32767},
      {-1.0f, -e, 32769, 40959}, {-1.0f + e, -1.0f, 40961, 49151},
      {e, -1.0f, 49153, 57343},  {1.0f, -1.0f + e, 57345, 65535},
      {1.0f, 1.0f - e, 1, 8191},
  };
  for (const Case& c : cases) {
    const long a = LunaMath::Atan(c.dx, c.dy);
    EXPECT_GE(a, c.lo) << "(" << c.dx << ", " << c.dy << ")";
    EXPECT_LE(a, c.hi) << "(" << c.dx << ", " << c.dy << ")";
  }
}

TEST(LunaMathAtan, JustBelowThePlusXAxisGivesAFullTurnThatMeansZero) {
  const float tiny_dys[] = {-1e-7f, -1e-5f, -1e-20f};
  for (float dy : tiny_dys) {
    const long a = LunaMath::Atan(1.0f, dy);
    // -1e-7 radians is about a thousandth of a unit below the axis, so it may round up to the full
    // turn. Callers must therefore expect 65536 as well as 0.
    EXPECT_TRUE(a == 65536 || a == 0) << "dy " << dy << " gave " << a;
  }
}

TEST(LunaMathAtan, RoundTripsEveryTableAngleWithinAFewUnits) {
  for (long a = 0; a < kFullTurn; ++a) {
    const long back = LunaMath::Atan(LunaMath::Cos(a), LunaMath::Sin(a));
    ASSERT_GE(back, 0);
    ASSERT_LE(back, kFullTurn);
    // Measured around the circle, so 65536 coming back for angle 0 counts as no error.
    ASSERT_LE(heading_distance(back, a), 3) << "angle " << a << " came back as " << back;
  }
}

TEST(LunaMathAtan, DependsOnlyOnTheDirectionNotTheLength) {
  const float dirs[][2] = {{3.0f, 7.0f}, {-11.0f, 2.0f}, {-0.3f, -0.9f}, {5.0f, -1.0f}};
  const float scales[] = {1e-3f, 0.5f, 40.0f, 1e4f};
  for (const auto& d : dirs) {
    const long base = LunaMath::Atan(d[0], d[1]);
    // atan2 gives negative angles below the x axis: (5, -1) becomes -2059, which heading_distance
    // treats as 63477.
    EXPECT_LE(heading_distance(base, std::lround(std::atan2(d[1], d[0]) * kFullTurn / (2 * kPi))),
              2);
    // The base angle may be 2 units off the true one, but scaling the vector must not change it at
    // all.
    for (float s : scales) EXPECT_EQ(LunaMath::Atan(d[0] * s, d[1] * s), base);
  }
}

TEST(LunaMathRand, StaysWithinInclusiveBoundsAndReachesBothEnds) {
  struct Case {
    long lo;
    long hi;
  };
  const Case cases[] = {{0, 0}, {0, 1}, {1, 6}, {0, 2}, {-5, 5}, {-10, -3}, {0, 1200}, {600, 1200}};
  LunaTest::SeedRandom(12345);
  for (const Case& c : cases) {
    bool lo_seen = false;
    bool hi_seen = false;
    // The widest range has 1201 values, so an even generator hits each end about 17 times in 20000
    // draws.
    for (int i = 0; i < 20000; ++i) {
      const long r = LunaMath::Rand(c.lo, c.hi);
      ASSERT_GE(r, c.lo);
      ASSERT_LE(r, c.hi);
      lo_seen = lo_seen || r == c.lo;
      hi_seen = hi_seen || r == c.hi;
    }
    EXPECT_TRUE(lo_seen) << c.lo << ".." << c.hi;
    EXPECT_TRUE(hi_seen) << c.lo << ".." << c.hi;
  }
}

TEST(LunaMathRand, ReversedBoundsAndTheWholeRangeStayInside) {
  LunaTest::SeedRandom(7);
  std::set<long> seen;
  for (int i = 0; i < 2000; ++i) {
    const long r = LunaMath::Rand(6, 1);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 6);
    seen.insert(r);
    // Must not overflow while working out the span.
    LunaMath::Rand(LONG_MIN, LONG_MAX);
    // No long exceeds LONG_MAX, so only the lower bound needs a check.
    const long near_top = LunaMath::Rand(LONG_MAX - 1, LONG_MAX);
    ASSERT_GE(near_top, LONG_MAX - 1);
  }
  // With every draw already held to 1..6, six distinct values mean that each one came up.
  EXPECT_EQ(seen.size(), 6u);
}

TEST(LunaMathRand, EveryValueIsEquallyLikely) {
  LunaTest::SeedRandom(99);
  constexpr int kDraws = 120000;
  std::vector<int> counts(6, 0);
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(LunaMath::Rand(1, 6) - 1)];
  // Each count must be within 1000 of 20000, over seven standard deviations for a fair draw.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);
}

TEST(LunaMathRandF, StaysInZeroToOneAndReachesBothInSteps) {
  LunaTest::SeedRandom(2024);
  bool zero_seen = false;
  bool one_seen = false;
  for (int i = 0; i < 1000000; ++i) {
    const float f = LunaMath::RandF();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    // Every value is a whole number of 32767ths.
    const double steps = static_cast<double>(f) * 32767.0;
    // Rounding to float moves a step by about 0.001 at most near 1, well inside the tolerance.
    ASSERT_NEAR(steps, std::round(steps), 1e-2);
    zero_seen = zero_seen || f == 0.0f;
    one_seen = one_seen || f == 1.0f;
  }
  EXPECT_TRUE(zero_seen);
  EXPECT_TRUE(one_seen);
}

TEST(LunaMathSeed, SameSeedGivesTheSameSequence) {
  // Reseeds on every call, so earlier draws cannot affect the result, and alternates Rand with
  // RandF so that the seed must govern both.
  auto sequence = [](unsigned long long seed) {
    LunaTest::SeedRandom(seed);
    std::vector<double> values;
    for (int i = 0; i < 200; ++i) {
      values.push_back(static_cast<double>(LunaMath::Rand(0, 1000000)));
      values.push_back(static_cast<double>(LunaMath::RandF()));
    }
    return values;
  };
  const std::vector<double> first = sequence(42);
  EXPECT_EQ(sequence(42), first);
  EXPECT_NE(sequence(43), first);
  EXPECT_NE(sequence(0), first);
  EXPECT_EQ(sequence(0), sequence(0));
}

}  // namespace
