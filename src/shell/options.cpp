/*
 * Reads the command line as at most one pair of mode option and file name; no arguments mean plain
 * play. The result is built in a local and copied to `out` on success, so a failed parse leaves
 * the caller's options as they were.
 */
#include "shell/options.h"

char const* const USAGE = "usage: velquor [--record FILE | --replay FILE | --verify-replay FILE]";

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

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ModeOption* found = nullptr;
    for (const ModeOption& option : mode_options) {
      if (args[i] == option.name) found = &option;
    }
    if (found == nullptr) {
      error = "unknown argument '" + args[i] + "'";
      return false;
    }
    if (options.mode != GameOptions::PLAY) {
      error = "only one of --record, --replay and --verify-replay may be given";
      return false;
    }
    if (i + 1 == args.size() || args[i + 1].empty()) {
      error = std::string(found->name) + " needs a file name";
      return false;
    }
    options.mode = found->mode;
    // The increment consumes the file name, so the loop does not take it for an option.
    options.replay_file = args[++i];
  }
  out = options;
  return true;
}
