#include "platform/run/instance_lock.h"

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

// Letters, digits and a few marks; anything else in a name becomes '_',
// and a name never starts with a dot.
std::string plain_name_of(const std::string& application_name) {
  std::string name;
  for (char c : application_name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name += plain ? c : '_';
  }
  return name.empty() || name[0] == '.' ? "_" + name : name;
}

// <NAME>_LOCK_DIR, the application's name in capitals: set only where
// copies must not see each other, e.g. tests run side by side; it is used
// only if it is a private folder.
std::string lock_folder_variable(const std::string& application_name) {
  std::string variable = plain_name_of(application_name);
  for (char& c : variable) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '-' || c == '.') c = '_';
  }
  return variable + "_LOCK_DIR";
}

}  // namespace

namespace luna_internal {

std::string private_runtime_folder(const std::string& application_name) {
  if (char const* chosen = std::getenv(lock_folder_variable(application_name).c_str())) {
    if (chosen[0] == '/' && private_folder(chosen)) return chosen;
  }
  // Found from the user id alone, never from the session's variables, so
  // that every copy of the user's agrees on it: a copy started from a
  // desktop and one from a plain shell without XDG_RUNTIME_DIR.
  const std::string uid = std::to_string(getuid());
  const std::string runtime = "/run/user/" + uid;
  if (private_folder(runtime)) return runtime;
  const std::string own = "/tmp/" + plain_name_of(application_name) + "-" + uid;
  // Made with no access for others; if someone else made it first, it fails
  // the ownership check below and is not used.
  mkdir(own.c_str(), S_IRWXU);
  return private_folder(own) ? own : std::string();
}

InstanceLockResult acquire_instance_lock(const std::string& application_name) {
  const std::string folder = private_runtime_folder(application_name);
  if (folder.empty()) return InstanceLockResult::UNAVAILABLE;
  const std::string path = folder + "/" + plain_name_of(application_name) + ".lock";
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
