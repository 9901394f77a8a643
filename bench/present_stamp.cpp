// A library preloaded into the real program by tools/bench_figures.sh: it
// notes the moment every picture is presented, so that the figures of a
// whole run (exec to first frame, frame rate, frame intervals) come from
// the program exactly as a player starts it, whichever way it draws. Each
// present, through a renderer or straight from the window surface, writes
// one line to the file named by VELQUOR_PRESENT_LOG: the wall-clock time
// in microseconds just after the present returned. Without the variable it
// only passes the calls on.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using Present = void (*)(void*);
using Update = int (*)(void*);

int log_file = -1;
// SDL's own definitions, found once the library is loaded.
Present real_render_present = nullptr;
Update real_update_window_surface = nullptr;

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void start() {
  real_render_present = next_definition<Present>("SDL_RenderPresent");
  real_update_window_surface = next_definition<Update>("SDL_UpdateWindowSurface");
  if (const char* path = std::getenv("VELQUOR_PRESENT_LOG"))
    log_file = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void note_present() {
  if (log_file < 0) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char line[32];
  const int length = std::snprintf(
      line, sizeof line, "%lld\n",
      static_cast<long long>(now.tv_sec) * 1000000LL + static_cast<long long>(now.tv_nsec / 1000));
  if (length > 0 && write(log_file, line, static_cast<size_t>(length)) < 0) log_file = -1;
}

}  // namespace

// The two ways SDL shows a picture, with SDL's own signatures (the types
// behind the pointers do not matter here).
extern "C" void SDL_RenderPresent(void* renderer) {
  real_render_present(renderer);
  note_present();
}

extern "C" int SDL_UpdateWindowSurface(void* window) {
  const int result = real_update_window_surface(window);
  note_present();
  return result;
}
