/*
 * Turns a file mode or an errno value into a phrase that callers can put after a path or words of
 * their own.
 */
#include "files/file_kind.h"

#include <cerrno>
#include <cstring>

std::string not_a_file_reason(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  return "is not a plain file";
}

std::string open_failure_reason(int error) {
  switch (error) {
    case ENOENT:
      return "does not exist";
    // EMFILE is the process's own limit, ENFILE the whole system's.
    case EMFILE:
    case ENFILE:
      return "too many files are open";
    default:
      return std::strerror(error);
  }
}
