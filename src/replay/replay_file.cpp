#include "replay/replay_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Replays are small (about ten kilobytes a minute); anything far larger is
// not one, and is not read into memory whole.
constexpr std::streamoff LARGEST_REPLAY_BYTES = std::streamoff(256) * 1024 * 1024;

std::string reason_of_errno() {
  return errno != 0 ? std::strerror(errno) : "unknown error";
}

}  // namespace

bool ReadReplayFile(const std::string& path, Replay& out, std::string& error) {
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be opened: " + reason_of_errno();
    return false;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) {
    error = "cannot be read (is it a folder?)";
    return false;
  }
  if (size > LARGEST_REPLAY_BYTES) {
    error = "is far too large to be a replay";
    return false;
  }
  file.seekg(0, std::ios::beg);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (size > 0 &&
      !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot be read: " + reason_of_errno();
    return false;
  }
  return ParseReplay(bytes.data(), bytes.size(), out, error);
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  const std::vector<unsigned char> bytes = EncodeReplay(replay);
  const std::string temporary = path + ".part";
  errno = 0;
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = "cannot be written: " + reason_of_errno();
      return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      error = "cannot be written: " + reason_of_errno();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot be written: " + reason_of_errno();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
