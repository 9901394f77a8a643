// A fault nothing catches in the middle of play still ends the run as the
// game's own ending does: the recording written, one line saying why, and
// exit status 1, instead of an abort with the session lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "replay/replay_file.h"
#include "replay/replay_session.h"
#include "shell/basicsystem.h"

namespace {

constexpr long FRAMES_BEFORE_THE_FAULT = 120;
constexpr char const* FOLDER_VARIABLE = "VELQUOR_FATAL_END_TEST_FOLDER";

enum class Fault { EXCEPTION, OUT_OF_MEMORY };

[[noreturn]] void fail(Fault fault) {
  if (fault == Fault::OUT_OF_MEMORY) throw std::bad_alloc();
  throw std::runtime_error("a frame went wrong");
}

// The whole program's run, recording into `file`, with a fault thrown from
// inside a frame that nothing catches (the hook may throw nothing, so the
// fault ends the process right there, as one nobody catches would).
void record_until_a_fault(const std::string& file, Fault fault) {
  if (!LunaTest::Boot()) std::abort();
  LunaTest::SetPacing(false);
  LunaTest::SetFrameHook([fault](long call) noexcept {
    if (call == FRAMES_BEFORE_THE_FAULT) fail(fault);
    return true;
  });
  BasicSystem basic;
  GameDirector director;
  ReplaySession session;
  if (!session.StartRecording(file, 99)) std::abort();
  RunGame(basic, director, session);
}

// Runs the program to the fault in a process of its own and expects the
// line `said`, status 1 and the session so far on disk. That process runs
// the calling test again from its start: it finds the folder through the
// environment, and reaches no assertion before dying.
void expect_the_session_kept_after(Fault fault, const char* said) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string folder;
  if (char const* chosen = std::getenv(FOLDER_VARIABLE)) {
    folder = chosen;
  } else {
    char pattern[] = "/tmp/velquor-fatal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv(FOLDER_VARIABLE, pattern, 1);
  }
  const std::string file = folder + "/session.vqr";
  EXPECT_EXIT(record_until_a_fault(file, fault), testing::ExitedWithCode(1), said);
  Replay written;
  std::string error;
  EXPECT_TRUE(ReadReplayFile(file, written, error)) << error;
  EXPECT_EQ(written.seed, 99u);
  EXPECT_EQ(written.frames.size(), static_cast<std::size_t>(FRAMES_BEFORE_THE_FAULT));
  unsetenv(FOLDER_VARIABLE);
  std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(FatalEndTest, AnExceptionNothingCatchesInPlayKeepsTheSessionAndSaysWhat) {
  expect_the_session_kept_after(Fault::EXCEPTION, "the program failed: a frame went wrong\n$");
}

TEST(FatalEndTest, RunningOutOfMemoryInPlayKeepsTheSessionAndSaysSo) {
  expect_the_session_kept_after(Fault::OUT_OF_MEMORY, "out of memory\n$");
}

}  // namespace
