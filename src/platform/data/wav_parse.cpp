#include "platform/data/wav_parse.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kRiffHeader = 12;
constexpr std::uint32_t kMinFormatChunk = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kLowestRate = 4000;
constexpr std::uint32_t kHighestRate = 192000;

std::uint16_t le16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t le32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Writes the canonical header field by field into a buffer sized for it.
class HeaderWriter {
 public:
  explicit HeaderWriter(unsigned char* at) : at_(at) {}
  void id(const char* four) {
    std::memcpy(at_, four, 4);
    at_ += 4;
  }
  void u16(std::uint32_t value) {
    *at_++ = static_cast<unsigned char>(value & 0xFF);
    *at_++ = static_cast<unsigned char>(value >> 8 & 0xFF);
  }
  void u32(std::uint32_t value) {
    u16(value & 0xFFFF);
    u16(value >> 16);
  }

 private:
  unsigned char* at_;
};

const char* read_format(const unsigned char* data, std::uint32_t length,
                        luna_internal::WavFormat& format) {
  if (length < kMinFormatChunk) return "its format chunk is too short";
  if (le16(data) != kFormatPcm) return "it is not uncompressed PCM";
  format.channels = le16(data + 2);
  format.rate = le32(data + 4);
  format.bits = le16(data + 14);
  if (format.channels != 1 && format.channels != 2) return "it has neither 1 nor 2 channels";
  if (format.bits != 8 && format.bits != 16) return "its samples are neither 8 nor 16 bits";
  if (format.rate < kLowestRate || format.rate > kHighestRate) return "its sample rate is not sane";
  return nullptr;
}

// What is wrong with an extra chunk the game leaves out anyway, for the two
// kinds that other readers trust: a sampler chunk whose loops and data run
// past its end, a list whose type or entries do. Null for any other chunk.
const char* damage_of_extra_chunk(const unsigned char* id, const unsigned char* data,
                                  std::uint32_t length) {
  constexpr std::uint32_t kSamplerHeader = 36;
  constexpr std::uint64_t kSamplerLoop = 24;
  constexpr std::uint32_t kListType = 4;
  if (std::memcmp(id, "smpl", 4) == 0) {
    if (length < kSamplerHeader) return "its smpl chunk is too short";
    const std::uint64_t claimed =
        kSamplerHeader + le32(data + 28) * kSamplerLoop + std::uint64_t{le32(data + 32)};
    return claimed > length ? "its smpl chunk claims more loops than it holds" : nullptr;
  }
  if (std::memcmp(id, "LIST", 4) == 0) {
    if (length < kListType) return "its LIST chunk is too short";
    std::uint64_t at = kListType;
    while (at < length) {
      if (length - at < kChunkHeader) return "an entry of its LIST chunk is cut short";
      at += kChunkHeader + std::uint64_t{le32(data + at + 4)};
      if (at > length) return "an entry of its LIST chunk runs past the chunk";
      if (at % 2 != 0 && at < length) ++at;
    }
  }
  return nullptr;
}

// The bytes of a WAV file at hand: its first `held` bytes (all of them when
// the whole file was read) out of `size`.
struct WavBytes {
  const unsigned char* bytes;
  std::size_t held;
  std::size_t size;
};

constexpr char kBeyondWhatWasRead[] = "its samples start past the part of it that was read";

// Checks the chunks up to the data chunk, whose samples start `samples_at`
// bytes into the file. Every chunk must lie inside the whole file; the
// format chunk and the chunk headers must lie inside what was read, and
// so must an extra chunk for its damage to be looked at.
const char* walk_chunks(const WavBytes& file, luna_internal::WavSound& sound,
                        std::size_t& samples_at) {
  const std::size_t size = file.size;
  if (file.held < kRiffHeader || std::memcmp(file.bytes, "RIFF", 4) != 0 ||
      std::memcmp(file.bytes + 8, "WAVE", 4) != 0)
    return "it is not a WAV file";
  bool format_seen = false;
  std::size_t at = kRiffHeader;
  while (size - at >= kChunkHeader) {
    if (at > file.held || file.held - at < kChunkHeader) return kBeyondWhatWasRead;
    const unsigned char* id = file.bytes + at;
    const std::uint32_t length = le32(file.bytes + at + 4);
    at += kChunkHeader;
    if (length > size - at) return "a chunk runs past the end of the file";
    const bool read_whole = length <= file.held - at;
    const unsigned char* data = file.bytes + at;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (!read_whole) return kBeyondWhatWasRead;
      if (const char* wrong = read_format(data, length, sound.format)) return wrong;
      format_seen = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!format_seen) return "its samples come before their format";
      const std::size_t frame = sound.format.channels * (sound.format.bits / 8u);
      samples_at = at;
      sound.sample_bytes = length - length % frame;
      return sound.sample_bytes > 0 ? nullptr : "it holds no samples";
    } else if (read_whole) {
      const char* damage = damage_of_extra_chunk(id, data, length);
      if (damage != nullptr && sound.left_out == nullptr) sound.left_out = damage;
    }
    // Chunks are padded to an even length; the pad of the last may be missing.
    at += length;
    if (length % 2 != 0 && at < size) ++at;
  }
  return format_seen ? "it has no data chunk" : "it has no format chunk";
}

}  // namespace

namespace luna_internal {

bool parse_wav(const unsigned char* bytes, std::size_t size, WavSound& sound, const char*& reason) {
  sound = WavSound{};
  std::size_t samples_at = 0;
  reason = walk_chunks(WavBytes{bytes, size, size}, sound, samples_at);
  if (reason != nullptr) return false;
  sound.samples = bytes + samples_at;
  return true;
}

bool parse_wav_start(const unsigned char* bytes, std::size_t held, std::size_t size,
                     WavFormat& format, const char*& reason) {
  WavSound sound;
  std::size_t samples_at = 0;
  reason = walk_chunks(WavBytes{bytes, std::min(held, size), size}, sound, samples_at);
  if (reason != nullptr) return false;
  format = sound.format;
  return true;
}

void make_canonical_wav(std::vector<unsigned char>& bytes, WavSound& sound) {
  // The samples never start before byte 44: the RIFF header, a format
  // chunk of at least 16 bytes and the data chunk's header come first.
  constexpr std::size_t kHeader = 44;
  const WavFormat& format = sound.format;
  const std::uint32_t block = format.channels * (format.bits / 8u);
  const auto length = static_cast<std::uint32_t>(sound.sample_bytes);
  std::memmove(bytes.data() + kHeader, sound.samples, sound.sample_bytes);
  bytes.resize(kHeader + sound.sample_bytes);
  sound.samples = bytes.data() + kHeader;
  HeaderWriter header(bytes.data());
  header.id("RIFF");
  header.u32(36 + length);
  header.id("WAVE");
  header.id("fmt ");
  header.u32(kMinFormatChunk);
  header.u16(kFormatPcm);
  header.u16(format.channels);
  header.u32(format.rate);
  header.u32(format.rate * block);
  header.u16(block);
  header.u16(format.bits);
  header.id("data");
  header.u32(length);
}

}  // namespace luna_internal
