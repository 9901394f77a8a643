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

std::string temporary_folder() {
  char const* tmpdir = std::getenv("TMPDIR");
  return tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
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

}  // namespace

namespace luna_internal {

std::string private_runtime_folder(const std::string& application_name) {
  if (char const* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    if (runtime[0] == '/' && private_folder(runtime)) return runtime;
  }
  const std::string own =
      temporary_folder() + "/" + plain_name_of(application_name) + "-" + std::to_string(getuid());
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
