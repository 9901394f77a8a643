#include "shell/frame.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"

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

void RunGame(BasicSystem& basic, GameDirector& director) {
  if (Luna::Start()) {
    basic.Init();
    director.SetBasicSystem(&basic);
    director.Init();
    while (RunFrame(basic, director)) {
    }
    basic.Release();
  }
  Luna::End();
}
