// A quit signal at any moment of the real program's start-up, from its
// very first instruction on, ends it as closing its window does: status 0,
// nothing on stderr and no core file. The program is started with the four
// signals blocked and the signal sent at once, so that it is already
// waiting as the program begins; sent after a short pause, it lands later
// in the start-up instead. Headless drivers: no display is needed.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "program_run.h"

extern char** environ;

namespace {

const int quit_signals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT};

// Pauses between the start and the signal, in microseconds: at once, and at
// moments spread over the start-up.
const long signal_delays_us[] = {0, 0, 500, 2000, 8000, 30000};

class QuitSignalAtStart : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-signal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  // The program started in `folder` with the quit signals blocked and set
  // to their default action, as a parent that has not yet let them through
  // leaves them.
  pid_t start_program() {
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                            "VELQUOR_LOCK_DIR=" + folder};
    for (char** variable = environ; *variable != nullptr; ++variable) {
      if (std::strncmp(*variable, "SDL_", 4) != 0) environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(&variable[0]);
    envp.push_back(nullptr);

    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : quit_signals) sigaddset(&blocked, signal);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setsigdefault(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char program[] = VELQUOR_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    const int result = posix_spawn(&pid, program, &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return result == 0 ? pid : -1;
  }

  std::string folder;
};

void pause_for(long microseconds) {
  timespec pause{0, microseconds * 1000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// Waits for the program to end; false, after killing it, when it is still
// running after half a minute (far longer than any start-up here takes).
bool ended(pid_t pid, int& status) {
  constexpr long POLL_US = 10000;
  constexpr int POLLS = 3000;
  for (int i = 0; i < POLLS; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    pause_for(POLL_US);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return false;
}

// True when `folder` holds a file named core or core.<something>.
bool holds_core_file(const std::string& folder) {
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(entries)) {
    found = found || std::strncmp(entry->d_name, "core", 4) == 0;
  }
  closedir(entries);
  return found;
}

TEST_F(QuitSignalAtStart, EndsTheGameWithStatusZeroAndNoCoreFile) {
  for (const int signal : quit_signals) {
    for (const long delay : signal_delays_us) {
      SCOPED_TRACE(std::string(strsignal(signal)) + " after " + std::to_string(delay) + " us");
      const pid_t pid = start_program();
      ASSERT_GT(pid, 0) << "the program could not be started";
      pause_for(delay);
      kill(pid, signal);
      int status = 0;
      ASSERT_TRUE(ended(pid, status)) << "the signal did not end the program";
      ASSERT_FALSE(WIFSIGNALED(status)) << "ended by the signal itself";
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(ReadText(folder + "/stderr"), "");
      EXPECT_FALSE(holds_core_file(folder));
    }
  }
}

}  // namespace
