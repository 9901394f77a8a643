// 16-bit PCM mono WAV files at the one sample rate of every sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 22050;

using Pcm = std::vector<int16_t>;

// False with a message on stderr when the file cannot be written.
bool WriteWav(const Pcm& samples, const std::string& path);

}  // namespace assetgen
