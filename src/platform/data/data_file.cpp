#include "platform/data/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

// The size of the open file, if it is a regular file of at most `budget`
// bytes; otherwise false with the reason.
bool regular_file_size(int fd, std::size_t budget, std::size_t& size, std::string& reason) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = kind_of(status.st_mode);
    return false;
  }
  if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > budget) {
    reason = "it is larger than any data file of its kind may be (" + std::to_string(budget >> 20) +
             " MB)";
    return false;
  }
  size = static_cast<std::size_t>(status.st_size);
  return true;
}

// Reads exactly bytes.size() bytes; false if the file ends sooner (it was
// cut while being read) or the read fails.
bool read_all(int fd, std::vector<unsigned char>& bytes, std::string& reason) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      return false;
    }
    if (got == 0) {
      reason = "it became shorter while it was read";
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

namespace luna_internal {

bool read_data_file(const std::string& path, std::size_t budget, std::vector<unsigned char>& bytes,
                    std::string& reason) {
  std::size_t size = 0;
  return read_data_file_start(path, budget, budget, bytes, size, reason);
}

bool read_data_file_start(const std::string& path, std::size_t budget, std::size_t most,
                          std::vector<unsigned char>& bytes, std::size_t& size,
                          std::string& reason) {
  bytes.clear();
  // Non-blocking, so that a pipe or a device in place of a data file does
  // not hold the game in open() waiting for a writer.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!regular_file_size(file.get(), budget, size, reason)) return false;
  bytes.resize(std::min(size, most));
  if (!read_all(file.get(), bytes, reason)) {
    bytes.clear();
    bytes.shrink_to_fit();
    return false;
  }
  return true;
}

}  // namespace luna_internal
