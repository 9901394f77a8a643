// What a path names, in the words the game's messages use.
#pragma once

#include <sys/stat.h>

#include <string>

// The reason a file of `mode` cannot be read or replaced as a whole file:
// empty for a regular file.
std::string not_a_file_reason(mode_t mode);
// The reason of a failed open() or stat(), from errno: "does not exist",
// "too many files are open", or the system's words.
std::string open_failure_reason(int error);
