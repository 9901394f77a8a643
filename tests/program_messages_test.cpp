// The real program refusing to start, or starting without a service, says
// so in one line of its own with the true reason: the system's libraries
// (ALSA without a sound card, libwayland without a runtime folder) say
// nothing unless --verbose, an SDL failure without a word of SDL's own
// still names what failed, and too few free descriptors are named as such.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "program_run.h"

namespace {

class ProgramMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-messages-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  // `environment` is set for the program, which `wrapper` (a limit, a
  // timeout) starts.
  ProgramRun run(const std::string& environment, const std::string& wrapper) {
    return RunProgram(folder, "VELQUOR_LOCK_DIR=" + folder + " " + environment + " " + wrapper, "");
  }

  std::string folder;
};

int line_count(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

struct Refusal {
  const char* what;
  const char* environment;
  const char* wrapper;
  const char* said;
};

const Refusal refusals[] = {
    {"no X display, Wayland asked for, no runtime folder",
     "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=wayland "
     "SDL_AUDIODRIVER=dummy",
     "", "Velquor: no display could be opened: wayland not available\n"},
    // Without the leak check of sanitizer builds: what the GL drivers SDL
    // tried keep is reported with no module to blame once they are unloaded.
    {"a renderer SDL does not have",
     "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=garbage "
     "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0",
     "", "Velquor: the video device could not be started: SDL has no renderer named 'garbage'\n"},
    {"too few free descriptors", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
     "prlimit --nofile=8 --", "too few file descriptors are free to start: "},
};

TEST_F(ProgramMessages, ARefusedStartSaysWhyInOneLine) {
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.what);
    const ProgramRun r = run(c.environment, c.wrapper);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(line_count(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

// ALSA on a machine without a sound card fills stderr with its own lines
// before SDL gives up on it; on one with a card it says nothing either.
// The game then ends at its first frame, by the signal sent a second in.
TEST_F(ProgramMessages, TheSoundLibrarySaysNothingWithoutVerbose) {
  const ProgramRun r =
      run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa", "timeout --preserve-status -s TERM 1");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  EXPECT_LE(line_count(r.err), 1) << r.err;
}

}  // namespace
