// One frame of the bullet list at its limit of 5000 objects, with the mix a
// busy stage produces: bullets of the three set-ups, pattern makers firing
// (their spawns refused while the list is full) and explosion particles.
// Reports the cost per listed object of Tick, CheckHit and Display, alone
// and together, and the allocations one frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>

#include "allocation_counter.h"
#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"
#include "enemies/enemyobject.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"

using allocation_counter::allocations;

namespace {

constexpr int LIST_LIMIT = BulletManage::BULLET_MAX;
constexpr int TOP_LEVEL = 5;

// The bullet batch, made once for the whole program on first use: a real
// one when the library layer boots headless, else none (Display then
// returns at its first test).
bool device_tried = false;
LSPRITE shared_batch = INVALID_HANDLE;

LSPRITE bullet_batch() {
  static_assert(LIST_LIMIT * 6 <= 40000, "the batch holds a full list");
  if (device_tried) return shared_batch;
  device_tried = true;
  if (LunaTest::Boot() && Luna::Start()) {
    shared_batch = LunaSprite::Create(40000, PRIMITIVE_SCREEN_TEXTURED, false);
  } else {
    std::fprintf(stderr, "bullets_bench: no headless device, Display measured into sprite -1\n");
  }
  return shared_batch;
}

// A stage in full swing: the convoy's maker at top level, spawning from
// random attackers into the list.
struct BusyStage {
  explicit BusyStage(LSPRITE batch) : generator(20240611u) {
    ship.Init();
    spawner.SetMyShip(&ship);
    spawner.SetManager(&list);
    spawner.SetEnemyObject(&attacker);
    spawner.SetLevel(TOP_LEVEL);
    spawner.SetLunaSprite(batch);
    top_up();
  }

  // Refills the list to its limit: mostly bullets, now and then a burst of
  // particles or a pattern request.
  void top_up() {
    std::uniform_real_distribution<float> px(16.0f, 432.0f);
    std::uniform_real_distribution<float> py(16.0f, 400.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    while (list.count < LIST_LIMIT) {
      spawner.x = px(generator);
      spawner.y = py(generator);
      const int roll = kind(generator);
      if (roll < 2) {
        attacker.x = spawner.x;
        attacker.y = spawner.y;
        spawner.RequestBullet(roll == 0 ? 2 : 3);
      } else if (roll < 6) {
        spawner.RequestEffect(1, spawner.x, spawner.y);
      } else {
        add_bullet(roll % 3);
      }
    }
  }

  void add_bullet(int setup) {
    auto* b = new BulletMaker;
    if (setup == 0) spawner.set_obj_001(b);
    if (setup == 1) spawner.set_obj_002(b);
    if (setup == 2) spawner.set_obj_003(b);
    spawner.aim_ship(b, &ship);
    if (!list.AddBullet(b)) delete b;
  }

  std::mt19937 generator;
  MyShipManage ship;
  EnemyObject attacker;
  BulletManage list;
  BulletMaker spawner;
};

// Runs `pass` once per iteration on a full list, refilling it and emptying
// the batch outside the timed region; reports time per listed object and
// allocations per frame.
template <typename Pass>
void run_frames(benchmark::State& state, Pass pass) {
  BusyStage busy(bullet_batch());
  long allocated = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    pass(busy);
    allocated += allocations.load(std::memory_order_relaxed) - before;
    state.PauseTiming();
    LunaSprite::ResetBuffer(busy.spawner.sprite);
    busy.top_up();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LIST_LIMIT);
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(LIST_LIMIT),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void BM_ListFrame(benchmark::State& state) {
  run_frames(state, [](BusyStage& busy) {
    busy.list.Tick();
    benchmark::DoNotOptimize(busy.list.CheckHit(&busy.ship));
    benchmark::DoNotOptimize(busy.list.Display());
  });
}
BENCHMARK(BM_ListFrame);

void BM_ListTick(benchmark::State& state) {
  run_frames(state, [](BusyStage& busy) { benchmark::DoNotOptimize(busy.list.Tick()); });
}
BENCHMARK(BM_ListTick);

void BM_ListCheckHit(benchmark::State& state) {
  run_frames(state,
             [](BusyStage& busy) { benchmark::DoNotOptimize(busy.list.CheckHit(&busy.ship)); });
}
BENCHMARK(BM_ListCheckHit);

void BM_ListDisplay(benchmark::State& state) {
  run_frames(state, [](BusyStage& busy) { benchmark::DoNotOptimize(busy.list.Display()); });
}
BENCHMARK(BM_ListDisplay);

}  // namespace
