// startup_run [runs]: milliseconds from exec to the first presented frame.
// Each run starts this program again (fork and exec) in its child role,
// which goes through the library's start-up and the game's own Luna::Main
// (devices, every asset, the director) on the display of the environment,
// and ends itself from the frame hook once the first frame the game drew
// has been presented (the third pass: quads queued in pass 0 are drawn in
// pass 1 and presented in pass 2). The clock is the system's monotonic one,
// shared by parent and child. Prints the median and the slowest run.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

constexpr int DEFAULT_RUNS = 10;
// The hook is called at the start of each pass; at its third call the
// present of pass 2 has been done.
constexpr long FIRST_DRAWN_FRAME_SHOWN = 3;
constexpr long FIRST_PRESENT_DONE = 1;

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The child: start-up and Main as the program runs them; writes the two
// moments, in ns since the exec, on stdout.
int child(long long exec_ns) {
  long long first_present = 0;
  long long first_drawn = 0;
  LunaTest::BootOptions boot;
  boot.video_driver = std::getenv("DISPLAY") != nullptr ? "" : "offscreen";
  boot.render_driver = "";
  if (!LunaTest::Boot(boot)) return 1;
  LunaTest::SetFrameHook([&](long frame) {
    if (frame == FIRST_PRESENT_DONE) first_present = monotonic_ns();
    if (frame < FIRST_DRAWN_FRAME_SHOWN) return true;
    first_drawn = monotonic_ns();
    return false;
  });
  Luna::Main(0, nullptr);
  LunaTest::SetFrameHook({});
  LunaTest::Shutdown();
  std::printf("%lld %lld\n", first_present - exec_ns, first_drawn - exec_ns);
  return 0;
}

// One run: forks, execs the child role, reads its two figures in ms.
bool one_run(const char* self, double& present_ms, double& drawn_ms) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return false;
  const std::string started = std::to_string(monotonic_ns());
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    execl(self, self, "--child", started.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_ends[1]);
  char text[128] = {};
  const ssize_t length = read(pipe_ends[0], text, sizeof text - 1);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long present_ns = 0;
  long long drawn_ns = 0;
  if (length <= 0 || std::sscanf(text, "%lld %lld", &present_ns, &drawn_ns) != 2) return false;
  present_ms = static_cast<double>(present_ns) / 1e6;
  drawn_ms = static_cast<double>(drawn_ns) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--child") return child(std::atoll(argv[2]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_RUNS;
  std::vector<double> presents;
  std::vector<double> drawn;
  for (int i = 0; i < runs; ++i) {
    double present_ms = 0;
    double drawn_ms = 0;
    if (!one_run("/proc/self/exe", present_ms, drawn_ms)) {
      std::fprintf(stderr, "startup_run: run %d failed\n", i + 1);
      return 1;
    }
    presents.push_back(present_ms);
    drawn.push_back(drawn_ms);
  }
  std::printf(
      "start-up over %d runs: first present %.1f ms median; first frame the game drew shown "
      "%.1f ms median, %.1f ms slowest\n",
      runs, median(presents), median(drawn), *std::max_element(drawn.begin(), drawn.end()));
  return 0;
}
