/*
 * Walks a WAV file's chunks by their headers alone, never reading the samples. Each header read
 * leaves the stream at the chunk's body, from where the walk measures what is left and seeks to
 * the next header. The first data chunk settles the answer.
 */
#include "platform/wav_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

constexpr std::uint32_t kMinFormatChunkSize = 16;

struct ChunkHeader {
  std::array<char, 4> id;
  std::uint32_t size;
};

// Built byte by byte, so the host's byte order does not matter: 24 08 00 00 (hex) gives 0x0824,
// 2084.
std::uint32_t little_endian_u32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool read_chunk_header(std::ifstream& file, ChunkHeader& header) {
  std::array<unsigned char, 8> bytes{};
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return false;
  std::memcpy(header.id.data(), bytes.data(), header.id.size());
  header.size = little_endian_u32(bytes.data() + 4);
  return true;
}

bool has_id(const ChunkHeader& header, const char* id) {
  return std::memcmp(header.id.data(), id, header.id.size()) == 0;
}

}  // namespace

namespace luna_internal {

bool wav_file_is_complete(const std::string& path) {
  // Opened at the end so that tellg gives the length; the seek back to 0 must follow before any
  // header is read.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff length = file.tellg();
  file.seekg(0);
  ChunkHeader riff{};
  std::array<char, 4> wave{};
  if (!read_chunk_header(file, riff) || !has_id(riff, "RIFF")) return false;
  if (!file.read(wave.data(), static_cast<std::streamsize>(wave.size()))) return false;
  if (std::memcmp(wave.data(), "WAVE", wave.size()) != 0) return false;
  bool format_seen = false;
  ChunkHeader chunk{};
  while (read_chunk_header(file, chunk)) {
    const std::streamoff remaining = length - static_cast<std::streamoff>(file.tellg());
    // A chunk claiming 1000 bytes with 600 left is refused, whatever its id.
    if (static_cast<std::streamoff>(chunk.size) > remaining) return false;
    // A data chunk ahead of the format chunk, or an empty one, is refused.
    if (has_id(chunk, "data")) return format_seen && chunk.size > 0;
    if (has_id(chunk, "fmt ")) format_seen = chunk.size >= kMinFormatChunkSize;
    // Chunks are padded to an even length.
    file.seekg(static_cast<std::streamoff>(chunk.size + (chunk.size & 1u)), std::ios::cur);
  }
  return false;
}

}  // namespace luna_internal
