// Cost per object of the two per-frame loops over a full bullet list: the
// motion of every bullet, and the hit and graze tests against the ship.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "bullets/bulletbase.h"
#include "player/myshipmanage.h"

using allocation_counter::allocations;

namespace {

constexpr std::size_t OBJECT_COUNT = 5000;

// A full list of bullets with mixed motion: some accelerating, some
// turning, some spinning, spread over the playfield (fixed seed).
std::vector<BulletBase> make_bullets() {
  std::mt19937 gen(20240611u);
  std::uniform_real_distribution<float> px(0.0f, 448.0f);
  std::uniform_real_distribution<float> py(0.0f, 480.0f);
  std::uniform_real_distribution<float> heading(0.0f, 65536.0f);
  std::vector<BulletBase> bullets(OBJECT_COUNT);
  for (std::size_t i = 0; i < bullets.size(); ++i) {
    BulletBase& b = bullets[i];
    b.x = px(gen);
    b.y = py(gen);
    b.width = 16;
    b.height = 16;
    b.direction = heading(gen);
    b.speed = 0.001f;
    b.accel = (i % 3 == 0) ? 0.0001f : 0.0f;
    b.speed_max = 0.01f;
    b.turn = (i % 2 == 0) ? 3.0f : -3.0f;
    b.angle_max = 30000.0f;
    b.spin = (i % 4 == 0) ? 500.0f : 0.0f;
    b.life = 1 << 30;
    b.SetHitSize(3.0f);
    b.SetGrazeSize(3.0f);
    b.hit_enable = 1;
    b.graze_enable = 1;
  }
  return bullets;
}

// Allocations made by one run of `pass`.
template <typename Pass>
double allocations_in(Pass pass) {
  const long before = allocations.load(std::memory_order_relaxed);
  pass();
  return static_cast<double>(allocations.load(std::memory_order_relaxed) - before);
}

// Items per second, seconds per object, and the allocations of one pass
// (measured outside the timed loop).
template <typename Pass>
void set_per_object_counters(benchmark::State& state, Pass pass) {
  const auto objects =
      static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(OBJECT_COUNT);
  state.SetItemsProcessed(objects);
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(OBJECT_COUNT),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_pass"] = allocations_in(pass);
}

void BM_BulletTick(benchmark::State& state) {
  std::vector<BulletBase> bullets = make_bullets();
  const auto pass = [&bullets] {
    int alive = 0;
    for (BulletBase& b : bullets) alive += b.Tick() ? 1 : 0;
    benchmark::DoNotOptimize(alive);
  };
  for (auto _ : state) pass();
  set_per_object_counters(state, pass);
}
BENCHMARK(BM_BulletTick);

// Every bullet against the ship, and the graze test for those that missed,
// as the bullet list does it each frame.
void BM_CollisionAndGraze(benchmark::State& state) {
  std::vector<BulletBase> bullets = make_bullets();
  // A band of bullets around the ship, so the distance test runs too.
  for (std::size_t i = 0; i < bullets.size(); i += 10) {
    bullets[i].x = 224.0f + static_cast<float>(i % 21) - 10.0f;
    bullets[i].y = 448.0f + static_cast<float>(i % 13) - 6.0f;
  }
  MyShipManage ship;
  ship.Init();
  const auto pass = [&bullets, &ship] {
    int hits = 0;
    int grazes = 0;
    for (BulletBase& b : bullets) {
      if (b.CheckCollision(&ship)) {
        ++hits;
      } else if (b.CheckGraze(&ship)) {
        ++grazes;
      }
    }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(grazes);
  };
  for (auto _ : state) pass();
  set_per_object_counters(state, pass);
}
BENCHMARK(BM_CollisionAndGraze);

}  // namespace
