#include "program/options.h"

#include <cerrno>
#include <cstdlib>

char const* const USAGE =
    "usage: velquor [--fullscreen] [--window-scale N]\n"
    "               [--record FILE | --replay FILE | --verify-replay FILE]\n"
    "               [--renderer gpu|cpu] [--reset-settings] [--verbose]\n"
    "               [--help] [--version]\n"
    "\n"
    "Keys:\n"
    "  Left, Right           move the ship\n"
    "  Z, Space, Enter       fire; start a game on the title\n"
    "  P                     pause or resume play\n"
    "  F2                    settings (on the title, or while paused)\n"
    "  M                     mute or unmute\n"
    "  F1                    full screen on or off\n"
    "  Escape                quit\n"
    "\n"
    "Gamepad:\n"
    "  stick or D-pad        move the ship\n"
    "  south button (1)      fire; start a game on the title\n"
    "  Start                 start a game on the title; pause or resume play\n"
    "  Back                  settings (on the title, or while paused)\n"
    "\n"
    "Options:\n"
    "  --fullscreen          start in full screen\n"
    "  --window-scale N      a window N times 640x480 (a whole number, 1 or more;\n"
    "                        default 1); one too large for the desktop is\n"
    "                        lowered to the largest that fits\n"
    "  --record FILE         play, and record the session into FILE\n"
    "  --replay FILE         show the session recorded in FILE\n"
    "  --verify-replay FILE  play FILE unseen and check it frame by frame\n"
    "  --renderer gpu|cpu    draw with OpenGL or with the processor alone\n"
    "  --reset-settings      put every setting back to the game's own and save\n"
    "                        that (a damaged settings file is kept as .bad)\n"
    "  --verbose             say on stderr how the picture and sound are made\n"
    "  --help                print this help and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "Settings are kept in $XDG_CONFIG_HOME/velquor/settings.ini (by default\n"
    "~/.config/velquor/settings.ini), the kept high score in\n"
    "$XDG_STATE_HOME/velquor/high_score; velquor(6) describes every setting.\n";

namespace {

struct ModeOption {
  char const* name;
  GameOptions::Mode mode;
};
const ModeOption mode_options[] = {
    {"--record", GameOptions::RECORD},
    {"--replay", GameOptions::REPLAY},
    {"--verify-replay", GameOptions::VERIFY_REPLAY},
};

const ModeOption* mode_option(const std::string& arg) {
  for (const ModeOption& option : mode_options) {
    if (arg == option.name) return &option;
  }
  return nullptr;
}

// A whole number from 1 up, written in plain decimal digits.
bool parse_scale(const std::string& text, long& scale) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || value < 1) return false;
  scale = value;
  return true;
}

bool take_mode(const ModeOption& found, const std::vector<std::string>& args, std::size_t& i,
               GameOptions& options, std::string& error) {
  if (options.mode != GameOptions::PLAY) {
    error = "only one of --record, --replay and --verify-replay may be given";
    return false;
  }
  if (i + 1 == args.size() || args[i + 1].empty()) {
    error = std::string(found.name) + " needs a file name";
    return false;
  }
  options.mode = found.mode;
  options.replay_file = args[++i];
  return true;
}

bool take_scale(const std::vector<std::string>& args, std::size_t& i, GameOptions& options,
                std::string& error) {
  if (i + 1 == args.size()) {
    error = "--window-scale needs a whole number, 1 or more";
    return false;
  }
  const std::string& value = args[++i];
  if (!parse_scale(value, options.window_scale)) {
    error = "--window-scale needs a whole number, 1 or more, not '" + value + "'";
    return false;
  }
  options.window_scale_given = true;
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool taken = true;
    if (const ModeOption* found = mode_option(arg)) {
      taken = take_mode(*found, args, i, options, error);
    } else if (arg == "--window-scale") {
      taken = take_scale(args, i, options, error);
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--reset-settings") {
      options.reset_settings = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      error = "unknown argument '" + arg + "'";
      taken = false;
    }
    if (!taken) return false;
  }
  out = options;
  return true;
}
