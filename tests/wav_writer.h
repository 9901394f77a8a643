// A tiny WAV writer for test fixtures: plain PCM silence, with a LIST chunk
// of `note` bytes before the format when asked. Enough for the sound
// loaders and the format reader to take what a test made.
#pragma once

#include <cstdint>
#include <vector>

namespace wav_writer {

using Bytes = std::vector<unsigned char>;

// `value` as `bytes` little-endian bytes.
inline void put_le(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline Bytes silence(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                     std::uint32_t frames, std::uint32_t note = 0) {
  const std::uint32_t block = channels * bits / 8u;
  const std::uint32_t list = note == 0 ? 0 : 8 + note;
  Bytes out = {'R', 'I', 'F', 'F'};
  put_le(out, 36 + list + frames * block, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  if (note != 0) {
    out.insert(out.end(), {'L', 'I', 'S', 'T'});
    put_le(out, note, 4);
    out.resize(out.size() + note, 'n');
  }
  out.insert(out.end(), {'f', 'm', 't', ' '});
  put_le(out, 16, 4);
  put_le(out, 1, 2);
  put_le(out, channels, 2);
  put_le(out, rate, 4);
  put_le(out, rate * block, 4);
  put_le(out, block, 2);
  put_le(out, bits, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put_le(out, frames * block, 4);
  out.resize(out.size() + frames * block, 0);
  return out;
}

}  // namespace wav_writer
