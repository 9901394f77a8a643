#include "program/frame.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "program/game_setup.h"
#include "program/kept_high_score.h"
#include "replay/replay_session.h"
#include "shell/basicsystem.h"

bool RunFrame(BasicSystem& basic, GameDirector& director) {
  if (!Luna::WaitForMsgLoop(false)) return false;
  Luna::SyncFrame(FRAMES_PER_SECOND);
  Luna3D::Refresh(nullptr);
  Luna3D::Clear(CLEAR_TARGET, FRAME_CLEAR_COLOR, 1.0f, 0, nullptr);
  basic.Tick();
  if (!director.Tick()) return false;
  // The layer names its settings menu at the foot of the title.
  Luna::OfferSettingsMenu(director.scene == SCENE_TITLE);
  basic.DisplayUpdate();
  return true;
}

bool RunSessionFrame(BasicSystem& basic, GameDirector& director, ReplaySession& session) {
  if (!RunFrame(basic, director)) return false;
  const FrameDigest digest = director.Digest();
  basic.sounds_started = 0;
  // The pad bits the game read this frame: the session's own when it
  // replays, the live ones it let through when it records.
  return session.AfterFrame(basic.GetKeyInput(), digest);
}

namespace {

// The game's objects, as the frame loop hands them back to each step.
struct GameRun {
  BasicSystem& basic;
  GameDirector& director;
  ReplaySession& session;
  KeptHighScore* kept;
  bool finished_well;
};

// Starts the library, then loads the assets and wires the director; false
// (with nothing loaded) when the library cannot start.
bool start_game(GameRun& run) {
  if (!Luna::Start()) return false;
  SetUpGame(run.basic, run.director, run.session.Seed(), &run.session, run.session.Rules());
  return true;
}

bool step_game(void* context) {
  GameRun& run = *static_cast<GameRun*>(context);
  const bool going_on = RunSessionFrame(run.basic, run.director, run.session);
  // Keeping may be switched on in the menu at any time.
  if (run.kept != nullptr)
    run.kept->AfterFrame(run.director.high_score, Luna::GetPlayerSettings().keep_high_score);
  return going_on;
}

void finish_game(void* context) {
  GameRun& run = *static_cast<GameRun*>(context);
  run.finished_well = run.session.Finish();
  run.basic.Release();
  Luna::End();
}

}  // namespace

bool RunGame(BasicSystem& basic, GameDirector& director, ReplaySession& session,
             KeptHighScore* kept) {
  GameRun run{basic, director, session, kept, true};
  if (!start_game(run)) {
    Luna::End();
    return true;
  }
  if (!session.BeginPlay()) {
    basic.Release();
    Luna::End();
    return false;
  }
  Luna::RunFrames(step_game, finish_game, &run);
  return run.finished_well;
}
