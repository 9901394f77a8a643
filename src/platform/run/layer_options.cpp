/*
 * Walks the arguments once, keeping the layer's two options and passing the rest on as argv's own
 * pointers, not copies, so argv must outlive the game's list.
 */
#include "platform/run/layer_options.h"

#include "command_line/command_line.h"

namespace {

bool known_renderer(const std::string& name) {
  return name == "gpu" || name == "cpu";
}

}  // namespace

namespace luna_internal {

bool take_layer_options(int argc, char** argv, LayerOptions& options,
                        std::vector<char*>& game_arguments, std::string& error) {
  game_arguments.clear();
  if (argc > 0) game_arguments.push_back(argv[0]);
  // The program name is left out, so args[i] is argv[i + 1]: in `game --verbose x`, x is args[1]
  // and argv[2].
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // No increment here: ReadOption must move `next` past what it read, or the loop would not end.
  for (std::size_t next = 0; next < args.size();) {
    command_line::FoundOption found;
    const command_line::Reading reading = command_line::ReadOption(args, next, found, error);
    if (reading == command_line::Reading::REFUSED) return false;
    const bool layer_option =
        reading == command_line::Reading::OPTION &&
        (found.id == command_line::RENDERER || found.id == command_line::VERBOSE);
    if (!layer_option) {
      // The game's, its value with it, as they were written.
      for (std::size_t i = found.first; i < next; ++i) game_arguments.push_back(argv[i + 1]);
    } else if (found.id == command_line::VERBOSE) {
      options.verbose = true;
    } else if (known_renderer(found.value)) {
      // A repeated --renderer overwrites the earlier one, so the last wins.
      options.renderer = found.value;
    } else {
      error = "unknown renderer '" + found.value + "' (--renderer takes gpu or cpu)";
      return false;
    }
  }
  // Ends the list as argv ends; take_options subtracts this entry from its argc.
  game_arguments.push_back(nullptr);
  return true;
}

}  // namespace luna_internal
