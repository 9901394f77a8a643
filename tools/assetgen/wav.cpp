/*
 * Builds the whole WAV file in memory, header first, and writes it in one go. The sizes come from
 * the sample count beforehand, so no field is patched later.
 */
#include "wav.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

// RIFF fields are little-endian whatever the machine.
void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

bool WriteWav(const Pcm& samples, const std::string& path) {
  constexpr uint16_t channels = 1;
  constexpr uint16_t bits = 16;
  constexpr uint16_t block = channels * bits / 8;
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size()) * block;
  std::string out;
  out += "RIFF";
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
  // header, then the samples.
  put_u32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, channels);
  put_u32(out, SAMPLE_RATE);
  put_u32(out, SAMPLE_RATE * block);
  put_u16(out, block);
  put_u16(out, bits);
  out += "data";
  put_u32(out, data_bytes);
  for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));

  // Binary mode stops platforms that translate line ends from adding bytes to samples containing
  // 0x0A.
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::fprintf(stderr, "velquor_assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
