#include "replay/replay_file.h"

#include <vector>

#include "files/read_file.h"
#include "files/replace_file.h"

bool ReadReplayFile(const std::string& path, Replay& out, std::string& error) {
  // Read without blocking and only when it is a plain file: a pipe, a
  // device or a folder is refused with what it is.
  std::vector<unsigned char> bytes;
  if (!read_whole_file(path, LargestReplayFileBytes(), bytes, error)) return false;
  return ParseReplay(bytes.data(), bytes.size(), out, error);
}

bool CanWriteReplayFile(const std::string& path, std::string& error) {
  return can_replace_file(path, error);
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  const std::vector<unsigned char> bytes = EncodeReplay(replay);
  return replace_file(path, bytes.data(), bytes.size(), error);
}
