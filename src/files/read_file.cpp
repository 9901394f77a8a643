#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_kind.h"

namespace {

// Closes the descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd; }

 private:
  int fd;
};

std::string too_large(std::size_t limit) {
  return "is larger than the " + std::to_string(limit) + " bytes allowed";
}

// Reads to the end, at most limit + 1 bytes, so that a file that grew past
// the limit while it was read is still caught. Reads straight into the room
// already reserved, and probes for more through a buffer of its own, so a
// file read whole costs its size and not the vector's doubling.
bool read_to_end(int fd, std::size_t limit, std::vector<unsigned char>& out, std::string& reason) {
  unsigned char probe[64 * 1024];
  for (;;) {
    const std::size_t room = out.capacity() - out.size();
    const std::size_t used = out.size();
    unsigned char* into = probe;
    std::size_t want = sizeof probe;
    if (room > 0) {
      out.resize(out.capacity());
      into = out.data() + used;
      want = room;
    }
    const ssize_t got = read(fd, into, want);
    if (room > 0) out.resize(used + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::string("cannot be read: ") + std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    if (room == 0) out.insert(out.end(), probe, probe + got);
    if (out.size() > limit) {
      reason = too_large(limit);
      return false;
    }
  }
}

}  // namespace

bool read_whole_file(const std::string& path, std::size_t limit, std::vector<unsigned char>& out,
                     std::string& reason) {
  out.clear();
  // Non-blocking, so that a pipe with no writer cannot hold the program in
  // open() for ever; the regular-file check below then refuses it.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    reason = error == ENOENT ? "does not exist" : "cannot be opened: " + open_failure_reason(error);
    return false;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0) {
    reason = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  reason = not_a_file_reason(status.st_mode);
  if (!reason.empty()) return false;
  const std::size_t announced = static_cast<std::size_t>(status.st_size);
  if (announced > limit) {
    reason = too_large(limit);
    return false;
  }
  out.reserve(announced);
  if (!read_to_end(file.get(), limit, out, reason)) {
    out.clear();
    return false;
  }
  // Files under /proc announce 0 bytes and hold more; a file that ends
  // before its announced size was cut by someone else while it was read.
  if (out.size() < announced) {
    out.clear();
    reason = "was cut while it was read";
    return false;
  }
  return true;
}
