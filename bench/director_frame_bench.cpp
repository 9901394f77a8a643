// Cost of one frame of play: the whole pass of the program's RunFrame
// (drawing the previous frame included, pacing off) and, within the same
// passes, the director's step alone, with the convoy attacking freely and
// the ship never hit so play goes on.
#include <benchmark/benchmark.h>

#include "bullets/bulletmanage.h"
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "player/myshipmanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"
#include "stamped_director.h"

namespace {

// A running game, set up once per benchmark.
class Session {
 public:
  Session() {
    ok = LunaTest::Boot() && Luna::Start();
    if (!ok) return;
    LunaTest::SetPacing(false);
    LunaTest::InjectInput(true);
    SetUpGame(basic, director, 7);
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
  // One pass of the program's frame loop (pacing is off); false once the
  // window is closed or the process asked to end.
  bool frame() { return RunFrame(basic, director); }

  bool ok = false;
  BasicSystem basic;
  StampedDirector director;
};

void BM_WholePlayFrame(benchmark::State& state) {
  Session session;
  if (!session.ok) {
    state.SkipWithError("the library layer did not start");
    return;
  }
  for (auto _ : state) {
    if (!session.frame()) {
      state.SkipWithError("the frame loop ended");
      break;
    }
  }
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
  // Whole frames run, but only the director's own step is counted.
  for (auto _ : state) {
    if (!session.frame()) {
      state.SkipWithError("the frame loop ended");
      break;
    }
    state.SetIterationTime(session.director.step_microseconds() / 1e6);
  }
  state.counters["listed"] = session.director.bullet_manage->count;
}
BENCHMARK(BM_DirectorStepOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
