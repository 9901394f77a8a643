// A mutator for the PNG harnesses: libFuzzer's own mutation, then every
// chunk's CRC made right again, so that mutations reach past the structure
// check into the decoder instead of nearly all ending at a CRC mismatch.
// One mutation in sixteen keeps its CRCs as they fell, so that the check
// of damaged CRCs stays covered. Include it in one harness source only:
// it defines the harness's LLVMFuzzerCustomMutator.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace fuzz {

inline std::uint32_t read_u32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}

inline void write_u32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Rewrites the CRC of every chunk that lies whole inside the bytes, from
// the first after the signature up to the first that does not.
inline void reseal_chunks(std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kFrame = 12;
  std::size_t at = kSignature;
  while (at <= size && size - at >= kFrame) {
    const std::uint32_t length = read_u32(data + at);
    if (length > size - at - kFrame) return;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), data + at + 4, length + 4u);
    write_u32(data + at + 8 + length, static_cast<std::uint32_t>(crc));
    at += kFrame + length;
  }
}

}  // namespace fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  const std::size_t mutated = LLVMFuzzerMutate(data, size, max_size);
  if (seed % 16 != 0) fuzz::reseal_chunks(data, mutated);
  return mutated;
}
