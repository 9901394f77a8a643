#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// A folder that the user owns and that no one else may write into: a lock
// in a folder others can write could be replaced or blocked by them.
bool private_folder(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Set only where copies must not see each other, e.g. tests run side by
// side; it is used only if it is a private folder.
constexpr char const* LOCK_FOLDER_VARIABLE = "VELQUOR_LOCK_DIR";

// Letters, digits and a few marks; anything else in a name becomes '_'.
std::string file_name_of(const std::string& application_name) {
  std::string name;
  for (char c : application_name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name += plain ? c : '_';
  }
  return (name.empty() || name[0] == '.' ? "_" + name : name) + ".lock";
}

}  // namespace

namespace luna_internal {

std::string private_runtime_folder() {
  if (char const* chosen = std::getenv(LOCK_FOLDER_VARIABLE)) {
    if (chosen[0] == '/' && private_folder(chosen)) return chosen;
  }
  // Found from the user id alone, never from the session's variables, so
  // that every copy of the user's agrees on it: a copy started from a
  // desktop and one from a plain shell without XDG_RUNTIME_DIR.
  const std::string uid = std::to_string(getuid());
  const std::string runtime = "/run/user/" + uid;
  if (private_folder(runtime)) return runtime;
  const std::string own = "/tmp/velquor-" + uid;
  // Made with no access for others; if someone else made it first, it fails
  // the ownership check below and is not used.
  mkdir(own.c_str(), S_IRWXU);
  return private_folder(own) ? own : std::string();
}

InstanceLockResult acquire_instance_lock(const std::string& application_name) {
  const std::string folder = private_runtime_folder();
  if (folder.empty()) return InstanceLockResult::UNAVAILABLE;
  const std::string path = folder + "/" + file_name_of(application_name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) return InstanceLockResult::UNAVAILABLE;
  // The descriptor stays open (and locked) until the process ends; the file
  // itself is never removed, since removing it would race with a new copy.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLockResult::ACQUIRED;
  const int reason = errno;
  close(fd);
  return reason == EWOULDBLOCK ? InstanceLockResult::ALREADY_RUNNING
                               : InstanceLockResult::UNAVAILABLE;
}

}  // namespace luna_internal
