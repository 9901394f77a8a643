/*
 * Walks a PNG held in memory chunk by chunk without inflating anything. check_png runs
 * check_chunks, which tests the signature, has next_chunk step over one chunk at a time, and
 * passes the first one to check_header. Each helper returns null when all is well or a fixed text
 * saying what is wrong, and the first such text ends the walk.
 */
#include "platform/data/png_check.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestChunk = 0x7FFFFFFFu;  // lengths and sides stop at 2^31 - 1
constexpr std::size_t kChunkFrame = 12;               // length, type and CRC around the data
constexpr std::uint32_t kHeaderLength = 13;

std::uint32_t big_endian_u32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

bool is_letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Points into the caller's bytes and owns nothing, so it is valid only as long as they are.
struct Chunk {
  const unsigned char* type;
  const unsigned char* data;
  std::uint32_t length;
};

bool has_type(const Chunk& chunk, const char* type) {
  return std::memcmp(chunk.type, type, 4) == 0;
}

// The bit depths the format allows for each colour type.
bool valid_depth(unsigned colour_type, unsigned depth) {
  switch (colour_type) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    // Type 3 stores palette indexes, and a palette has at most 256 entries, so 16 bits is not
    // allowed.
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

const char* check_header(const Chunk& chunk, const luna_internal::PngLimits& limits,
                         luna_internal::PngHeader& header) {
  // The length is tested before any field is read, as the reads below reach up to data[12].
  if (!has_type(chunk, "IHDR") || chunk.length != kHeaderLength)
    return "it does not begin with a PNG header";
  header.width = big_endian_u32(chunk.data);
  header.height = big_endian_u32(chunk.data + 4);
  if (header.width == 0 || header.height == 0 || header.width > kLargestChunk ||
      header.height > kLargestChunk)
    return "its header gives an impossible size";
  if (header.width > limits.side || header.height > limits.side)
    return "it is larger than the renderer allows";
  // Both sides can pass the test above and still fail here: 16384 x 16384 is 268,435,456 texels,
  // against a default limit of 4,194,304. The product needs 64 bits.
  if (static_cast<std::uint64_t>(header.width) * header.height > limits.pixels)
    return "it has more texels than any texture may have";
  const unsigned depth = chunk.data[8];
  const unsigned colour_type = chunk.data[9];
  if (!valid_depth(colour_type, depth)) return "its header gives an impossible colour format";
  // Compression, filter and interlace methods: only the ones defined.
  if (chunk.data[10] != 0 || chunk.data[11] != 0 || chunk.data[12] > 1)
    return "its header names an unknown method";
  return nullptr;
}

// Reads the chunk at `at`, checking that it lies inside the file and that
// its CRC matches; `at` moves past it.
const char* next_chunk(const unsigned char* bytes, std::size_t size, std::size_t& at,
                       Chunk& chunk) {
  // `at` never passes `size`, so the subtraction cannot wrap. At least 12 bytes must be left
  // before the length and type are read.
  if (size - at < kChunkFrame) return "a chunk runs past the end of the file";
  chunk.length = big_endian_u32(bytes + at);
  chunk.type = bytes + at + 4;
  chunk.data = bytes + at + 8;
  // Compared by subtraction, so that a huge length cannot overflow a sum. With 100 bytes and `at`
  // at 33, a chunk may hold at most 55.
  if (chunk.length > kLargestChunk || chunk.length > size - at - kChunkFrame)
    return "a chunk runs past the end of the file";
  for (int i = 0; i < 4; ++i) {
    if (!is_letter(chunk.type[i])) return "a chunk has a name that is not a name";
  }
  // The CRC covers the type and the data, which lie side by side, but not the length; hence 4 more
  // bytes, starting at the type.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.type, chunk.length + 4u);
  if (crc != big_endian_u32(chunk.data + chunk.length)) return "a chunk is damaged (CRC mismatch)";
  // A header chunk takes 12 + 13 bytes, so the walk goes from 8 to 33.
  at += kChunkFrame + chunk.length;
  return nullptr;
}

const char* check_chunks(const unsigned char* bytes, std::size_t size,
                         const luna_internal::PngLimits& limits, luna_internal::PngHeader& header) {
  if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
    return "it is not a PNG file";
  std::size_t at = sizeof kSignature;
  Chunk chunk{};
  if (const char* damage = next_chunk(bytes, size, at, chunk)) return damage;
  if (const char* wrong = check_header(chunk, limits, header)) return wrong;
  bool has_pixels = false;
  // Each chunk moves `at` by at least 12, so the loop ends even when chunks are empty.
  while (at < size) {
    if (const char* damage = next_chunk(bytes, size, at, chunk)) return damage;
    if (has_type(chunk, "IHDR")) return "it has a second header";
    if (has_type(chunk, "IDAT")) has_pixels = true;
    // The walk stops here: bytes after the end chunk are not looked at and do not cause a refusal.
    if (has_type(chunk, "IEND")) return has_pixels ? nullptr : "it holds no picture data";
  }
  return "it ends before its end chunk";
}

}  // namespace

namespace luna_internal {

bool check_png(const unsigned char* bytes, std::size_t size, const PngLimits& limits,
               PngHeader& header, const char*& reason) {
  // A refusal after the header was read leaves its sizes in `header`, so they count only when the
  // result is true.
  header = PngHeader{};
  reason = check_chunks(bytes, size, limits, header);
  return reason == nullptr;
}

}  // namespace luna_internal
