/*
 * Reads options one at a time out of an argument list, driven by a single table of names and value
 * descriptions. ReadOption looks an argument up there, takes its value from behind "=" or from the
 * next argument, and moves the caller's index on, so it can be called in a loop. Refusal texts are
 * built from the same table.
 */
#include "command_line/command_line.h"

#include <cerrno>
#include <cstdlib>

namespace command_line {
namespace {

struct Option {
  OptionId id;
  char const* name;
  // What its value is; nullptr for an option that takes none.
  char const* value;
};

const Option options[] = {
    {FULLSCREEN, "--fullscreen", nullptr},
    {WINDOW_SCALE, "--window-scale", "a whole number from 1 to 32"},
    {RECORD, "--record", "a file name"},
    {REPLAY, "--replay", "a file name"},
    {VERIFY_REPLAY, "--verify-replay", "a file name"},
    {RENDERER, "--renderer", "a name: gpu or cpu"},
    {VERBOSE, "--verbose", nullptr},
    {RESET_SETTINGS, "--reset-settings", nullptr},
    {HELP, "--help", nullptr},
    {VERSION, "--version", nullptr},
};

// The option `argument` names, alone or before "="; nullptr for none.
const Option* named_option(const std::string& argument) {
  // Without an "=" find gives npos and substr keeps the whole argument; "--record=a=b" is cut at
  // the first one, which leaves "a=b" as the value.
  const std::string name = argument.substr(0, argument.find('='));
  for (const Option& option : options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

const Option& option_of(OptionId id) {
  for (const Option& option : options) {
    if (option.id == id) return option;
  }
  return options[0];
}

}  // namespace

Reading ReadOption(const std::vector<std::string>& args, std::size_t& next, FoundOption& found,
                   std::string& error) {
  const std::string& argument = args[next];
  const Option* option = named_option(argument);
  // The index moves on before any check, so a caller's loop advances whatever the result.
  found.first = next++;
  if (option == nullptr) return Reading::NOT_AN_OPTION;
  const std::size_t equals = argument.find('=');
  const bool inline_value = equals != std::string::npos;
  if (option->value == nullptr) {
    if (inline_value) {
      error = std::string(option->name) + " takes no value";
      return Reading::REFUSED;
    }
    found.value.clear();
  } else if (inline_value) {
    found.value = argument.substr(equals + 1);
  } else if (next < args.size()) {
    found.value = args[next++];
  } else {
    found.value.clear();
  }
  // Catches "--record=", an empty next argument and no argument left at all.
  if (option->value != nullptr && found.value.empty()) {
    error = ValueNeeded(option->id);
    return Reading::REFUSED;
  }
  found.id = option->id;
  found.count = next - found.first;
  return Reading::OPTION;
}

std::string ValueNeeded(OptionId id) {
  const Option& option = option_of(id);
  return std::string(option.name) + " needs " +
         (option.value != nullptr ? option.value : "no value");
}

bool ReadWholeNumber(const std::string& text, long least, long most, long& number) {
  // strtol alone would accept leading spaces and a sign, so " 5" and "+5" are refused here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // On overflow strtol returns a clamped value that a wide enough range would let through; errno
  // tells it apart. A refused text leaves number untouched.
  if (errno == ERANGE || *end != '\0' || value < least || value > most) return false;
  number = value;
  return true;
}

}  // namespace command_line
