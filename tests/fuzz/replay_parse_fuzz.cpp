// Any bytes as a replay file, as they are and again with their checksum
// made right (else almost every mutation stops at the checksum and the
// frames are never read). A refused file leaves the result untouched and
// says why; a parsed one, written again by the game's own encoder, must
// read back to the same seed and frames.
#include <cstdlib>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace {

bool same_replay(const Replay& a, const Replay& b) {
  if (a.seed != b.seed || a.frames.size() != b.frames.size()) return false;
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    if (a.frames[i].pad != b.frames[i].pad || a.frames[i].digest != b.frames[i].digest)
      return false;
  }
  return true;
}

// What a refusal must leave behind: a recognisable replay nobody parsed.
Replay untouched() {
  Replay replay;
  replay.seed = 0x5EED;
  replay.frames.resize(1);
  replay.frames[0].pad = 1;
  return replay;
}

void check(const unsigned char* data, std::size_t size) {
  Replay parsed = untouched();
  std::string error;
  if (!ParseReplay(data, size, parsed, error)) {
    if (error.empty() || !same_replay(parsed, untouched())) std::abort();
    return;
  }
  const std::vector<unsigned char> encoded = EncodeReplay(parsed);
  Replay again;
  if (!ParseReplay(encoded.data(), encoded.size(), again, error) || !same_replay(parsed, again))
    std::abort();
}

constexpr std::size_t CHECKSUM_SIZE = 4;

// The same bytes with the trailer replaced by the checksum of the rest.
std::vector<unsigned char> checksummed(const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  const std::size_t body = size - CHECKSUM_SIZE;
  const uint32_t crc = ReplayChecksum(bytes.data(), body);
  for (std::size_t i = 0; i < CHECKSUM_SIZE; ++i)
    bytes[body + i] = static_cast<unsigned char>(crc >> (8 * i));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check(data, size);
  if (size < CHECKSUM_SIZE) return 0;
  const std::vector<unsigned char> fixed = checksummed(data, size);
  check(fixed.data(), fixed.size());
  return 0;
}
