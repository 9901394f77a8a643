#include "platform/run/descriptors.h"

#include <dirent.h>
#include <sys/resource.h>

namespace {

// The descriptors open now; -1 when the system does not say.
long open_descriptors() {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return -1;
  long count = 0;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(folder);
  // Not counting the one that reads the folder.
  return count - 1;
}

}  // namespace

namespace luna_internal {

std::string too_few_descriptors() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return "";
  const long open = open_descriptors();
  if (open < 0) return "";
  const long allowed = static_cast<long>(limit.rlim_cur);
  const long free = allowed - open;
  if (free >= NEEDED_DESCRIPTORS) return "";
  return "too few file descriptors are free to start: " + std::to_string(free < 0 ? 0 : free) +
         " of a limit of " + std::to_string(allowed) + " (ulimit -n); the game needs " +
         std::to_string(NEEDED_DESCRIPTORS);
}

}  // namespace luna_internal
