// Cost of one frame of play: the whole pass of the frame loop (drawing the
// previous frame included) and the director's step alone, with the convoy
// attacking freely and the ship never hit so play goes on.
#include <benchmark/benchmark.h>

#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "shell/basicsystem.h"

namespace {

// A running game, set up once per benchmark.
class Session {
 public:
  Session() {
    ok = LunaTest::Boot() && Luna::Start();
    if (!ok) return;
    LunaTest::InjectInput(true);
    LunaTest::SeedRandom(7);
    basic.Init();
    director.SetBasicSystem(&basic);
    director.Init();
    director.scene = SCENE_GAME_START;
    frame();
    director.my_ship->hit_enable = 0;
    // Let the convoy's attacks fill the bullet list to its usual load.
    for (int i = 0; i < 1200; ++i) frame();
  }
  ~Session() {
    if (!ok) return;
    basic.StopMusic();
    basic.Release();
    Luna::End();
    LunaTest::Shutdown();
  }
  // The frame loop's pass without its waits: present, clear, the three steps.
  void frame() {
    begin_frame();
    director.Tick();
    basic.DisplayUpdate();
  }
  void begin_frame() {
    Luna3D::Refresh(nullptr);
    Luna3D::Clear(CLEAR_TARGET, 0xFF000080, 1.0f, 0, nullptr);
    basic.Tick();
  }

  bool ok = false;
  BasicSystem basic;
  GameDirector director;
};

void BM_WholePlayFrame(benchmark::State& state) {
  Session session;
  if (!session.ok) {
    state.SkipWithError("the library layer did not start");
    return;
  }
  for (auto _ : state) session.frame();
  state.counters["listed"] = session.director.bullet_manage->count;
  state.counters["scene"] = session.director.scene;
}
BENCHMARK(BM_WholePlayFrame)->Unit(benchmark::kMicrosecond);

void BM_DirectorStepOnly(benchmark::State& state) {
  Session session;
  if (!session.ok) {
    state.SkipWithError("the library layer did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    session.begin_frame();
    state.ResumeTiming();
    session.director.Tick();
    state.PauseTiming();
    session.basic.DisplayUpdate();
    state.ResumeTiming();
  }
  state.counters["listed"] = session.director.bullet_manage->count;
}
BENCHMARK(BM_DirectorStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
