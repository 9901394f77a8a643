// The three hooks the library calls, and the frame loop.
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"

namespace {

constexpr unsigned long WORK_MEMORY_BYTES = 0x4000000;  // 64 MiB pool
constexpr long SCREEN_WIDTH = 640;
constexpr long SCREEN_HEIGHT = 480;
constexpr unsigned long USE_OPTIONS =
    OPTION_DIRECT3D | OPTION_DIRECTINPUT | OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC;
constexpr long FRAMES_PER_SECOND = 60;
constexpr unsigned long CLEAR_COLOR = 0xFF000080;  // opaque dark blue

// Runs frames until the window closes or the director asks to stop.
void run_frame_loop(BasicSystem& basic, GameDirector& director) {
  while (Luna::WaitForMsgLoop(false)) {
    Luna::SyncFrame(FRAMES_PER_SECOND);
    Luna3D::Refresh(nullptr);
    Luna3D::Clear(CLEAR_TARGET, CLEAR_COLOR, 1.0f, 0, nullptr);
    basic.Tick();
    if (!director.Tick()) break;
    basic.DisplayUpdate();
  }
}

}  // namespace

bool Luna::Init() {
  Luna::SetWorkMemory(WORK_MEMORY_BYTES, true);
  Luna::SetApplicationName("Velquor");
  Luna::SetScreenInfo(SCREEN_WIDTH, SCREEN_HEIGHT, true);
  Luna::SetUseOption(USE_OPTIONS);
  LunaFile::SetRootPath(".", "");
  LunaFile::SetDataPath(PATH_TEXTURE, "texture");
  LunaFile::SetDataPath(PATH_SOUND, "sound");
  LunaFile::SetDataPath(PATH_MUSIC, "sound");
  return true;
}

void Luna::Main(long /*argc*/, char** /*argv*/) {
  // Destroyed in reverse order on the way out: the director first.
  BasicSystem basic;
  GameDirector director;
  if (Luna::Start()) {
    basic.Init();
    director.SetBasicSystem(&basic);
    director.Init();
    run_frame_loop(basic, director);
    basic.Release();
  }
  Luna::End();
}

bool Luna::MessageProc(long msg, long wparam, long /*lparam*/) {
  if (msg == WM_KEYDOWN) {
    // Every key-down counts, auto-repeats included: F1 held keeps toggling.
    if (wparam == VK_ESCAPE) {
      Luna::Exit();
    } else if (wparam == VK_F1) {
      Luna::ChangeScreenMode();
    }
  }
  return true;
}
