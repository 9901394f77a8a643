#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>

#include "files/file_kind.h"

namespace {

// Links followed from the named path to the file they name, as the system
// itself allows.
constexpr int LONGEST_LINK_CHAIN = 40;
// The longest name of one folder entry on Linux file systems.
constexpr std::size_t LONGEST_NAME = 255;
// Tries at a free temporary name before giving up.
constexpr int TEMPORARY_NAME_TRIES = 64;

struct Target {
  std::string path;  // the file to replace, every link followed
  bool exists = false;
  struct stat status {};
};

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows `path` through its links (a dangling one names the file to make)
// and says what is there.
bool find_target(const std::string& path, Target& target, std::string& reason) {
  std::string current = path;
  for (int hop = 0; hop <= LONGEST_LINK_CHAIN; ++hop) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0) {
      if (errno != ENOENT) {
        reason = "cannot be written: " + open_failure_reason(errno);
        return false;
      }
      target.path = current;
      target.exists = false;
      return true;
    }
    if (!S_ISLNK(status.st_mode)) {
      reason = not_a_file_reason(status.st_mode);
      if (!reason.empty()) return false;
      target.path = current;
      target.exists = true;
      target.status = status;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), link, sizeof link - 1);
    if (length < 0) {
      reason = std::string("cannot be written: ") + std::strerror(errno);
      return false;
    }
    const std::string named(link, static_cast<std::size_t>(length));
    current = named[0] == '/' ? named : folder_of(current) + "/" + named;
  }
  reason = "cannot be written: " + std::string(std::strerror(ELOOP));
  return false;
}

bool folder_is_there(const std::string& folder, std::string& reason) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    reason = errno == ENOENT ? "cannot be written: its folder does not exist"
                             : "cannot be written: " + open_failure_reason(errno);
    return false;
  }
  if (!S_ISDIR(status.st_mode)) {
    reason = "cannot be written: its folder is not a folder";
    return false;
  }
  return true;
}

// A hidden name beside the target that no other writer can have taken:
// ".name.1a2b3c4d", the target's name shortened so the whole fits.
std::string temporary_name(const Target& target, unsigned attempt) {
  static unsigned counter = 0;
  const unsigned long long mix =
      static_cast<unsigned long long>(getpid()) * 0x9E3779B97F4A7C15ull ^
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<unsigned long long>(++counter) << 32) ^ attempt;
  char suffix[10];
  std::snprintf(suffix, sizeof suffix, ".%08llx", mix & 0xFFFFFFFFull);
  const std::size_t room = LONGEST_NAME - 1 - std::strlen(suffix);
  const std::string name = name_of(target.path);
  return folder_of(target.path) + "/." + name.substr(0, room) + suffix;
}

// Creates the temporary file; never opens anything that is already there,
// a link included.
int create_temporary(const Target& target, std::string& temporary, std::string& reason) {
  for (unsigned attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
    temporary = temporary_name(target, attempt);
    // 0666 here gives a new file the mode the umask allows.
    const int fd = open(temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      reason = "cannot be written: " + open_failure_reason(errno);
      return -1;
    }
  }
  reason = "cannot be written: no free temporary name beside it";
  return -1;
}

bool write_all(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The new content, whole and on the disk, under the temporary name, with
// the old file's mode and (where allowed) its owner.
bool fill_temporary(int fd, const Target& target, const void* bytes, std::size_t size) {
  if (target.exists) {
    if (fchmod(fd, target.status.st_mode & 07777) != 0) return false;
    // Only the owner or root may give a file away; a user rewriting their
    // own file keeps it as it was anyway.
    if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0 && errno != EPERM) {
      return false;
    }
  }
  return write_all(fd, static_cast<const unsigned char*>(bytes), size) && fsync(fd) == 0;
}

// Makes the rename itself last; a folder that cannot be flushed still holds
// the new file, so that is not a failure.
void flush_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool can_replace_file(const std::string& path, std::string& reason) {
  Target target;
  return find_target(path, target, reason) && folder_is_there(folder_of(target.path), reason);
}

bool replace_file(const std::string& path, const void* bytes, std::size_t size,
                  std::string& reason) {
  Target target;
  if (!find_target(path, target, reason)) return false;
  if (!folder_is_there(folder_of(target.path), reason)) return false;
  std::string temporary;
  const int fd = create_temporary(target, temporary, reason);
  if (fd < 0) return false;
  const bool filled = fill_temporary(fd, target, bytes, size);
  const int fill_error = errno;
  const bool closed = close(fd) == 0;
  if (!filled || !closed) {
    reason = std::string("cannot be written: ") + std::strerror(filled ? errno : fill_error);
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), target.path.c_str()) != 0) {
    reason = std::string("cannot be written: ") + std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  flush_folder(folder_of(target.path));
  return true;
}
