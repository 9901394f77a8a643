// The three hooks the library calls: Init reads the command line, passes
// the settings and sets up the replay session, Main owns the game's two
// top objects and runs the game on them.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "program/frame.h"
#include "program/kept_high_score.h"
#include "program/options.h"
#include "replay/replay_file.h"
#include "replay/replay_session.h"
#include "settings/kept_file.h"
#include "shell/basicsystem.h"

namespace {

constexpr unsigned long WORK_MEMORY_BYTES = 0x4000000;  // 64 MiB pool
constexpr long SCREEN_WIDTH = 640;
constexpr long SCREEN_HEIGHT = 480;
// The window's icon, in the texture folder.
constexpr char const* WINDOW_ICON_FILE = "icon.png";
constexpr unsigned long USE_OPTIONS =
    OPTION_DIRECT3D | OPTION_DIRECTINPUT | OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC;
constexpr int EXIT_BAD_REPLAY = 1;
constexpr int EXIT_USAGE = 2;

// The run's replay session, chosen by the command line in Init, before the
// window exists, and used by Main.
ReplaySession session;
// The high score kept between runs; plain play and recordings only.
std::unique_ptr<KeptHighScore> kept_high_score;

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  for (long i = 1; i < Luna::GetArgumentCount(); ++i) args.emplace_back(Luna::GetArgument(i));
  return args;
}

// Reads the command line into `options`; false (with what to print said
// and the exit status set) when the program is not to start: a bad
// command line, --help or --version.
bool read_command_line(GameOptions& options) {
  std::string error;
  if (!ParseOptions(arguments(), options, error)) {
    std::fprintf(stderr, "velquor: %s\n%s", error.c_str(), USAGE);
    Luna::SetExitCode(EXIT_USAGE);
    return false;
  }
  if (!options.help && !options.version) return true;
  if (options.help) {
    std::fputs(USAGE, stdout);
  } else {
    std::printf("velquor %s\n", VELQUOR_VERSION);
  }
  Luna::SetExitCode(0);
  return false;
}

// Sets up the session the command line asks for; false (after one line on
// stderr and with the exit status set) when the program must not start.
bool start_session(const GameOptions& options, const PlayerSettings& settings) {
  if (options.mode == GameOptions::PLAY || options.mode == GameOptions::RECORD) {
    kept_high_score =
        std::make_unique<KeptHighScore>(HighScoreFilePath(), settings.keep_high_score);
  }
  const PlayRules rules{
      settings.hold_to_fire,
      kept_high_score ? kept_high_score->StartValue(settings.keep_high_score) : 0};
  if (options.mode == GameOptions::PLAY) {
    session.StartOff(LunaMath::GetSeed(), rules);
    return true;
  }
  if (options.mode == GameOptions::RECORD) {
    if (session.StartRecording(options.replay_file, LunaMath::GetSeed(), rules)) return true;
    Luna::SetExitCode(EXIT_BAD_REPLAY);
    return false;
  }
  Replay replay;
  std::string error;
  if (!ReadReplayFile(options.replay_file, replay, error)) {
    std::fprintf(stderr, "replay %s: %s\n", options.replay_file.c_str(), error.c_str());
    Luna::SetExitCode(EXIT_BAD_REPLAY);
    return false;
  }
  const bool verify = options.mode == GameOptions::VERIFY_REPLAY;
  session.StartReplay(verify ? ReplaySession::VERIFY : ReplaySession::SHOW, options.replay_file,
                      std::move(replay));
  // Verification is watched by no one: it runs unseen and as fast as it can.
  Luna::SetHeadless(verify);
  return true;
}

}  // namespace

bool Luna::Init() {
  GameOptions options;
  if (!read_command_line(options)) return false;
  Luna::SetWorkMemory(WORK_MEMORY_BYTES, true);
  Luna::SetApplicationName("Velquor");
  // The command line goes before the player's settings, for this run only.
  const PlayerSettings& settings = Luna::LoadPlayerSettings(options.reset_settings);
  Luna::SetScreenInfo(SCREEN_WIDTH, SCREEN_HEIGHT, !(options.fullscreen || settings.fullscreen));
  Luna::SetWindowScale(options.window_scale_given ? options.window_scale : settings.window_scale);
  Luna::SetWindowIcon(WINDOW_ICON_FILE);
  Luna::SetUseOption(USE_OPTIONS);
  LunaFile::SetRootPath(".", "");
  LunaFile::SetDataPath(PATH_TEXTURE, "texture");
  LunaFile::SetDataPath(PATH_SOUND, "sound");
  LunaFile::SetDataPath(PATH_MUSIC, "sound");
  return start_session(options, settings);
}

void Luna::Main(long /*argc*/, char** /*argv*/) {
  // Destroyed in reverse order on the way out: the director first.
  BasicSystem basic;
  GameDirector director;
  if (!RunGame(basic, director, session, kept_high_score.get())) Luna::SetExitCode(EXIT_BAD_REPLAY);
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
