#include "shell/frame.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"

namespace {

constexpr unsigned long CLEAR_COLOR = 0xFF000080;  // opaque dark blue

}  // namespace

bool RunFrame(BasicSystem& basic, GameDirector& director) {
  if (!Luna::WaitForMsgLoop(false)) return false;
  Luna::SyncFrame(FRAMES_PER_SECOND);
  Luna3D::Refresh(nullptr);
  Luna3D::Clear(CLEAR_TARGET, CLEAR_COLOR, 1.0f, 0, nullptr);
  basic.Tick();
  if (!director.Tick()) return false;
  basic.DisplayUpdate();
  return true;
}
