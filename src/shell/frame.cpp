/*
 * Sets the game up once the library has started, then repeats frames until RunFrame or the session
 * ends the loop. A frame shows the quads gathered in the one before, because BasicSystem::Tick
 * draws before the director runs. The handles are released before Luna::End.
 */
#include "shell/frame.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"
#include "shell/game_setup.h"
#include "shell/replay_session.h"

bool RunFrame(BasicSystem& basic, GameDirector& director) {
  if (!Luna::WaitForMsgLoop(false)) return false;
  Luna::SyncFrame(FRAMES_PER_SECOND);
  Luna3D::Refresh(nullptr);
  Luna3D::Clear(CLEAR_TARGET, FRAME_CLEAR_COLOR, 1.0f, 0, nullptr);
  basic.Tick();
  if (!director.Tick()) return false;
  basic.DisplayUpdate();
  return true;
}

bool RunGame(BasicSystem& basic, GameDirector& director, ReplaySession& session) {
  bool finished_well = true;
  if (Luna::Start()) {
    SetUpGame(basic, director, session);
    while (RunFrame(basic, director) && session.AfterFrame(director, basic)) {
    }
    finished_well = session.Finish();
    basic.Release();
  }
  Luna::End();
  return finished_well;
}
