/*
 * Turns the argument list into a GameOptions by walking it once: command_line::ReadOption
 * recognises each option, and take_option stores it or refuses it. The first refusal ends the walk
 * with its reason in `error`. Options are gathered in a local copy that reaches the caller only
 * after the last argument, so a failed parse leaves `out` as it was.
 */
#include "program/options.h"

namespace {

using command_line::FoundOption;

bool take_mode(GameOptions::Mode mode, const FoundOption& found, GameOptions& options,
               std::string& error) {
  // PLAY doubles as "no mode chosen yet", so a second mode option is refused even when it repeats
  // the first.
  if (options.mode != GameOptions::PLAY) {
    error = "only one of --record, --replay and --verify-replay may be given";
    return false;
  }
  options.mode = mode;
  options.replay_file = found.value;
  return true;
}

bool take_scale(const FoundOption& found, GameOptions& options, std::string& error) {
  if (command_line::ReadWholeNumber(found.value, 1, command_line::LARGEST_WINDOW_SCALE,
                                    options.window_scale)) {
    // Set only for a number from 1 to LARGEST_WINDOW_SCALE, so a given 1 can be told from the
    // default 1.
    options.window_scale_given = true;
    return true;
  }
  error = command_line::ValueNeeded(command_line::WINDOW_SCALE) + ", not '" + found.value + "'";
  return false;
}

// Takes one option into `options`; false, with the reason, when it cannot
// be taken.
bool take_option(const FoundOption& found, GameOptions& options, std::string& error) {
  switch (found.id) {
    case command_line::RECORD:
      return take_mode(GameOptions::RECORD, found, options, error);
    case command_line::REPLAY:
      return take_mode(GameOptions::REPLAY, found, options, error);
    case command_line::VERIFY_REPLAY:
      return take_mode(GameOptions::VERIFY_REPLAY, found, options, error);
    case command_line::WINDOW_SCALE:
      return take_scale(found, options, error);
    case command_line::FULLSCREEN:
      options.fullscreen = true;
      return true;
    case command_line::RESET_SETTINGS:
      options.reset_settings = true;
      return true;
    case command_line::HELP:
      options.help = true;
      return true;
    case command_line::VERSION:
      options.version = true;
      return true;
    case command_line::RENDERER:
    case command_line::VERBOSE:
      // The layer's own: it has read them before the game starts.
      return true;
  }
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  GameOptions options;
  // The header has no step: ReadOption must move `next` past what it read, or the loop would not
  // end.
  for (std::size_t next = 0; next < args.size();) {
    FoundOption found;
    switch (command_line::ReadOption(args, next, found, error)) {
      case command_line::Reading::OPTION:
        if (!take_option(found, options, error)) return false;
        break;
      case command_line::Reading::NOT_AN_OPTION:
        error = "unknown argument '" + args[found.first] + "'";
        return false;
      case command_line::Reading::REFUSED:
        return false;
    }
  }
  out = options;
  return true;
}
