// The program's command line: its options, the one rule that reads them
// and the usage. The library layer takes its own options out of it before
// the game reads the rest, and both answer a bad command line the same way.
//
// The rule: an option is "--name". One that takes a value takes the next
// argument, whatever it is, or what follows "=" in the same argument
// ("--record FILE", "--record=FILE"); an empty value is refused, and so is
// a value given to an option that takes none ("--fullscreen=yes").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace command_line {

enum OptionId {
  FULLSCREEN,
  WINDOW_SCALE,
  RECORD,
  REPLAY,
  VERIFY_REPLAY,
  RENDERER,
  VERBOSE,
  RESET_SETTINGS,
  HELP,
  VERSION
};

// An option as found on the command line: which one, its value ("" for an
// option that takes none), and the arguments it took up.
struct FoundOption {
  OptionId id = HELP;
  std::string value;
  std::size_t first = 0;
  std::size_t count = 0;
};

enum class Reading { OPTION, NOT_AN_OPTION, REFUSED };

// Reads the argument at `next`: OPTION (`found` filled, `next` moved past
// it and its value), NOT_AN_OPTION (no option has that name; `next` moved
// past it) or REFUSED (a missing, empty or unwanted value), with a one-line
// reason in `error`.
Reading ReadOption(const std::vector<std::string>& args, std::size_t& next, FoundOption& found,
                   std::string& error);

// What an option that takes a value needs, as its refusals say it
// ("--record needs a file name").
std::string ValueNeeded(OptionId id);

// `text` as a whole number from `least` to `most`, in plain decimal digits.
bool ReadWholeNumber(const std::string& text, long least, long most, long& number);

// The window's scale is a whole number from 1 to this: far beyond any
// desktop, and small enough that no size made from it overflows.
constexpr long LARGEST_WINDOW_SCALE = 32;

// Usage, keys and options, as --help prints them and every refusal of the
// command line repeats them.
extern char const* const USAGE;

}  // namespace command_line
