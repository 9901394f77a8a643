// The command line: every option, bad values and unknown arguments, as
// the parser reads them and as the real program answers them (help and
// version on stdout with status 0, a bad command line with the usage on
// stderr and status 2, before any window opens).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/video/window_scale.h"
#include "program/options.h"
#include "program_run.h"

namespace {

// A command line the parser must accept and what GameOptions must hold after it. Each row gives a
// value for every field, so a row also checks that options it doesn't name keep their defaults:
// PLAY, an empty file name and scale 1.
struct GoodCase {
  std::vector<std::string> args;
  GameOptions::Mode mode;
  // Shared by record, replay and verify; the mode tells which of them the name is for.
  std::string replay_file;
  bool help;
  bool version;
  bool fullscreen;
  long window_scale;
};

// Some rows pin down how arguments are split. A repeated option takes its last value (2, then 4,
// gives 4). The value starts after the first equals sign, so "--record=a=b.vqr" names "a=b.vqr".
// An option that needs a file takes the next argument whatever it looks like: "--verify-replay
// --help" gives the file "--help" and leaves help false.
const GoodCase good_cases[] = {
    {{}, GameOptions::PLAY, "", false, false, false, 1},
    {{"--help"}, GameOptions::PLAY, "", true, false, false, 1},
    {{"--version"}, GameOptions::PLAY, "", false, true, false, 1},
    {{"--fullscreen"}, GameOptions::PLAY, "", false, false, true, 1},
    {{"--window-scale", "1"}, GameOptions::PLAY, "", false, false, false, 1},
    {{"--window-scale", "3"}, GameOptions::PLAY, "", false, false, false, 3},
    {{"--window-scale", "2", "--window-scale", "4"}, GameOptions::PLAY, "", false, false, false, 4},
    // Beyond any desktop: the layer lowers it to what fits.
    {{"--window-scale", "32"}, GameOptions::PLAY, "", false, false, false, 32},
    {{"--window-scale=5"}, GameOptions::PLAY, "", false, false, false, 5},
    {{"--record", "a.vqr"}, GameOptions::RECORD, "a.vqr", false, false, false, 1},
    {{"--record=a=b.vqr"}, GameOptions::RECORD, "a=b.vqr", false, false, false, 1},
    {{"--replay=--help"}, GameOptions::REPLAY, "--help", false, false, false, 1},
    // The layer's own, already read by it.
    {{"--renderer", "cpu", "--verbose"}, GameOptions::PLAY, "", false, false, false, 1},
    {{"--replay", "b.vqr", "--window-scale", "2", "--fullscreen"},
     GameOptions::REPLAY,
     "b.vqr",
     false,
     false,
     true,
     2},
    {{"--verify-replay", "--help"}, GameOptions::VERIFY_REPLAY, "--help", false, false, false, 1},
    {{"--version", "--help"}, GameOptions::PLAY, "", true, true, false, 1},
};

TEST(OptionsTest, EveryOptionIsRead) {
  for (const GoodCase& c : good_cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    // New for each row, so a value left by an earlier row can't make a later one pass.
    GameOptions options;
    std::string error;
    // A refused row ends the test here, as its fields would say nothing about the parser; the
    // checks below go on after a mismatch and so show each wrong field of the row.
    ASSERT_TRUE(ParseOptions(c.args, options, error)) << error;
    EXPECT_EQ(options.mode, c.mode);
    EXPECT_EQ(options.replay_file, c.replay_file);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.window_scale, c.window_scale);
  }
}

struct BadCase {
  std::vector<std::string> args;
  // A part of the expected message, searched for anywhere in it, not the whole text.
  const char* reason;
};

// The numbers sit at the edges: 0 and 33 lie just outside 1 to 32, 9223372036854775807 is the
// largest signed 64-bit value, and 99999999999999999999 no longer fits one. "--help --fast" shows
// that a valid help doesn't hide a bad argument after it, and "--window-scalex=2" that a name has
// to match whole, not by its beginning.
const BadCase bad_cases[] = {
    {{"--fast"}, "unknown argument '--fast'"},
    {{"-h"}, "unknown argument '-h'"},
    {{"--fullscreen=yes"}, "--fullscreen takes no value"},
    {{"--help="}, "--help takes no value"},
    {{"--window-scale=2x"}, "not '2x'"},
    {{"--window-scale="}, "--window-scale needs a whole number from 1 to 32"},
    {{"--window-scalex=2"}, "unknown argument '--window-scalex=2'"},
    {{"--=2"}, "unknown argument"},
    {{"game.vqr"}, "unknown argument"},
    {{"--help", "--fast"}, "unknown argument '--fast'"},
    {{"--window-scale"}, "--window-scale needs a whole number"},
    {{"--window-scale", "0"}, "not '0'"},
    {{"--window-scale", "-2"}, "not '-2'"},
    {{"--window-scale", "1.5"}, "not '1.5'"},
    {{"--window-scale", "2x"}, "not '2x'"},
    {{"--window-scale", " 2"}, "not ' 2'"},
    {{"--window-scale", "+2"}, "not '+2'"},
    {{"--window-scale", ""}, "--window-scale needs a whole number from 1 to 32"},
    {{"--window-scale", "33"}, "not '33'"},
    {{"--window-scale", "9223372036854775807"}, "not '9223372036854775807'"},
    {{"--window-scale", "99999999999999999999"}, "not '99999999999999999999'"},
    {{"--window-scale", "--fullscreen"}, "not '--fullscreen'"},
    {{"--record"}, "--record needs a file name"},
    {{"--replay", ""}, "--replay needs a file name"},
    {{"--verify-replay="}, "--verify-replay needs a file name"},
    {{"--record", "a", "--replay", "b"}, "only one of"},
};

TEST(OptionsTest, BadValuesAndUnknownArgumentsAreRefusedWithAReason) {
  for (const BadCase& c : bad_cases) {
    std::string joined;
    // The brackets keep empty arguments and leading spaces visible in the trace: " 2" shows as "[
    // 2]".
    for (const std::string& arg : c.args) joined += "[" + arg + "]";
    SCOPED_TRACE(joined);
    GameOptions options;
    // Neither the default 1 nor a scale asked for in the table, so both a reset and a half-applied
    // command line would show.
    options.window_scale = 7;
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, options, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The program prints the usage after the reason, and the test of its stderr takes the first
    // newline as the end of the reason.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(options.window_scale, 7) << "a refused command line changed the options";
  }
}

TEST(OptionsTest, TheUsageNamesEveryOptionAndTheKeys) {
  const std::string usage = USAGE;
  for (const char* word :
       {"usage: velquor", "--fullscreen", "--window-scale N", "--record FILE", "--replay FILE",
        "--verify-replay FILE", "--renderer gpu|cpu", "--verbose", "--help", "--version",
        "Z, Space, Enter", "F1", "Escape", "D-pad", "Start"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(usage.back(), '\n');
}

// For a 640x480 picture the expected scale is the smallest of the scale asked, width / 640 and
// height / 480 in whole numbers, but at least 1. Asked 3 on 1920x1080: 1920 / 640 is 3, 1080 / 480
// is 2, so 2. One pixel less than 1280 or 960 drops scale 2 to 1.
TEST(WindowScaleTest, TheLargestWholeScaleThatFitsIsTaken) {
  const struct {
    // Wider than int on purpose: where long has 64 bits, the last row asks for 4294967294, which
    // cut to 32 bits would turn negative and give 1 instead of 9.
    long asked;
    int usable_width, usable_height;
    int scale;
  } cases[] = {
      {1, 1920, 1080, 1},
      {2, 1920, 1080, 2},
      {3, 1920, 1080, 2},
      {3, 1920, 1440, 3},
      {4, 2560, 1440, 3},
      {2, 1280, 960, 2},
      {2, 1279, 960, 1},
      {2, 1280, 959, 1},
      {5, 1024, 768, 1},
      {2, 600, 400, 1},
      {2, 0, 0, 1},
      {0, 1920, 1080, 1},
      {-3, 1920, 1080, 1},
      {1000000, 3840, 2160, 4},
      {2147483647L * 2, 7680, 4320, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(luna_internal::fit_window_scale(c.asked, 640, 480, c.usable_width, c.usable_height),
              c.scale)
        << c.asked << " on " << c.usable_width << "x" << c.usable_height;
  }
}

// The real program, headless: none of these runs may open a window.
ProgramRun run_program(const std::string& arguments) {
  // A modifiable array, because mkdtemp writes the name it made over the X's.
  char pattern[] = "/tmp/velquor-options-XXXXXX";
  const std::string folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
  // The arguments pass through a shell, so '' in them arrives as an empty argument. Both outputs
  // are already in strings when this returns, so the result doesn't depend on the folder.
  const ProgramRun result =
      RunProgram(folder, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", arguments);
  std::system(("rm -rf '" + folder + "'").c_str());
  return result;
}

TEST(ProgramOptionsTest, HelpAndVersionGoToStdoutAndEndWithStatusZero) {
  const ProgramRun help = run_program("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, USAGE);
  EXPECT_EQ(help.err, "");
  const ProgramRun version = run_program("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("velquor ") + VELQUOR_VERSION + "\n");
  EXPECT_EQ(version.err, "");
  // Help wins over everything else that is valid, a replay to verify included.
  const ProgramRun both = run_program("--verify-replay /nonexistent.vqr --version --help");
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.out, USAGE);
}

TEST(ProgramOptionsTest, ABadCommandLineGivesTheReasonAndTheUsageOnStderrAndStatusTwo) {
  // The layer's options are refused before the game's, in the same way.
  for (const char* arguments :
       {"--fast", "--window-scale 0", "--window-scale two", "--window-scale",
        "--window-scale 9223372036854775807", "--help --bogus", "--version extra", "--fullscreen=1",
        "--renderer GPU", "--renderer ''", "--renderer =", "--renderer",
        "--renderer=", "--verbose=yes"}) {
    SCOPED_TRACE(arguments);
    const ProgramRun r = run_program(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    ASSERT_EQ(r.err.rfind("velquor: ", 0), 0u) << r.err;
    const std::size_t first_line_end = r.err.find('\n');
    // Must hold before the next line: npos + 1 wraps to 0, and the whole text would be compared
    // with the usage.
    ASSERT_NE(first_line_end, std::string::npos);
    EXPECT_EQ(r.err.substr(first_line_end + 1), USAGE);
  }
}

}  // namespace
