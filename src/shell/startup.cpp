// The three hooks the library calls; Main owns the game's two top objects
// and runs the game on them.
#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"
#include "shell/frame.h"

namespace {

constexpr unsigned long WORK_MEMORY_BYTES = 0x4000000;  // 64 MiB pool
constexpr long SCREEN_WIDTH = 640;
constexpr long SCREEN_HEIGHT = 480;
constexpr unsigned long USE_OPTIONS =
    OPTION_DIRECT3D | OPTION_DIRECTINPUT | OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC;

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
  RunGame(basic, director);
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
