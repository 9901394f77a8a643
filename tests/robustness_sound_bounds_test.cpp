// Sounds the layer converts into the mixer's format itself, within a
// budget on what they become: a low-rate 8-bit effect inside the file
// budget once widened by the mixer to gigabytes, and one at 4000 Hz made
// its converter overflow. Now such a sound is refused before anything of
// its size is allocated, and a sound within the budget costs its file and
// its converted samples, no more.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "platform/data/wav_convert.h"
#include "platform/data/wav_parse.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "wav_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

struct Conversion {
  const char* what;
  std::uint16_t channels, bits;
  std::uint32_t rate;
  Bytes samples;
  luna_internal::MixTarget target;
  std::vector<std::int16_t> expected;
};

TEST(ConvertForMix, WidensMapsChannelsAndResamples) {
  const Conversion cases[] = {
      {"16-bit mono as it is", 1, 16, 22050, {0x01, 0x00, 0xFF, 0xFF}, {22050, 1}, {1, -1}},
      {"8-bit widened", 1, 8, 22050, {0, 128, 255}, {22050, 1}, {-32768, 0, 32512}},
      {"mono on both sides", 1, 16, 22050, {0x10, 0x00, 0x20, 0x00}, {22050, 2}, {16, 16, 32, 32}},
      {"stereo folded to its mean", 2, 16, 22050, {0x10, 0x00, 0x30, 0x00}, {22050, 1}, {32}},
      {"twice the rate, the frame between interpolated",
       1,
       16,
       11025,
       {0x00, 0x00, 0xE8, 0x03},
       {22050, 1},
       {0, 500, 1000, 1000}},
      {"half the rate", 1, 16, 44100, {0x00, 0x00, 0x01, 0x00, 0x02, 0x00}, {22050, 1}, {0, 2}},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.what);
    luna_internal::WavSound sound;
    sound.format = {c.channels, c.rate, c.bits};
    sound.samples = c.samples.data();
    sound.sample_bytes = c.samples.size();
    std::vector<std::int16_t> out;
    const char* reason = nullptr;
    ASSERT_TRUE(luna_internal::convert_for_mix(sound, c.target, 1u << 20, out, reason)) << reason;
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(out.size() * sizeof(std::int16_t),
              luna_internal::converted_bytes(sound.format, sound.sample_bytes, c.target));
  }
}

TEST(ConvertForMix, ASoundLargerThanItsBudgetOnceConvertedIsRefusedBeforeItIsAllocated) {
  // 8-bit mono at 4000 Hz into 44100 Hz stereo: 44 bytes for each byte.
  const Bytes samples(1000, 128);
  luna_internal::WavSound sound;
  sound.format = {1, 4000, 8};
  sound.samples = samples.data();
  sound.sample_bytes = samples.size();
  const luna_internal::MixTarget target{44100, 2};
  const std::uint64_t needed = luna_internal::converted_bytes(sound.format, 1000, target);
  EXPECT_EQ(needed, 11025u * 4u);
  std::vector<std::int16_t> out;
  const char* reason = nullptr;
  EXPECT_FALSE(luna_internal::convert_for_mix(sound, target, needed - 1, out, reason));
  EXPECT_NE(std::string(reason).find("too large once converted"), std::string::npos);
  EXPECT_EQ(out.capacity(), 0u);
  EXPECT_TRUE(luna_internal::convert_for_mix(sound, target, needed, out, reason));
}

// The peak resident size of the test process so far, in bytes.
long long peak_resident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// The sanitizers keep freed memory aside for a while, which the resident
// size then counts: there only the allocator's own count is a measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsAMeasure = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeIsAMeasure = false;
#else
constexpr bool kResidentSizeIsAMeasure = true;
#endif
#else
constexpr bool kResidentSizeIsAMeasure = true;
#endif

class SoundBomb : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_name = "sound_bomb_" + std::to_string(getpid());
    folder = fs::read_symlink("/proc/self/exe").parent_path() / folder_name;
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (started) Luna::End();
    if (booted) LunaTest::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void start() {
    // No prefetch working beside the loads that are measured.
    LunaTest::BootOptions options;
    options.prefetch = false;
    booted = LunaTest::Boot(options);
    ASSERT_TRUE(booted);
    started = Luna::Start();
    ASSERT_TRUE(started);
    LunaFile::SetDataPath(PATH_SOUND, folder_name.c_str());
  }
  // An 8-bit mono sound of `bytes` samples at `rate`, written as `name`.
  void write(const std::string& name, std::uint32_t rate, std::uint32_t bytes) {
    const Bytes wav = wav_writer::silence(1, rate, 8, bytes);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }

  std::string folder_name;
  fs::path folder;
  bool booted = false;
  bool started = false;
};

// Just under the 16 MiB a sound file may hold.
constexpr std::uint32_t kFileBytes = (16u << 20) - 64;

TEST_F(SoundBomb, LowRateEffectsInEverySlotAreRefusedWithOneLineEachAndCostOnlyTheirFile) {
  write("8000.wav", 8000, kFileBytes);
  write("4000.wav", 4000, kFileBytes);
  start();
  const long long resident = peak_resident();
  failing_allocator::restart_peak();
  const long long held = failing_allocator::held_bytes();
  for (const char* name : {"8000.wav", "4000.wav"}) {
    // The game's 13 effects and its music, all in the one file.
    for (int slot = 0; slot < 14; ++slot) {
      testing::internal::CaptureStderr();
      const LSOUND sound =
          slot < 13 ? LunaSound::CreateFromFile(name) : LunaSound::CreateFromFileForStream(name);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(sound, INVALID_HANDLE) << name;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find("too large once converted"), std::string::npos) << said;
    }
  }
  // The file as it was read, and nothing of its converted size, where the
  // mixer's conversion once took 905 MB for each.
  const long long budget = kFileBytes + (1 << 20);
  EXPECT_LE(failing_allocator::peak_bytes() - held, budget);
  if (kResidentSizeIsAMeasure) {
    EXPECT_LE(peak_resident() - resident, budget);
  }
}

TEST_F(SoundBomb, ALowRateEffectWithinTheBudgetLoadsAndPlaysAtItsConvertedSize) {
  constexpr std::uint32_t kBytes = 1u << 20;
  write("4000.wav", 4000, kBytes);
  start();
  int rate = 0;
  int channels = 0;
  ASSERT_TRUE(LunaTest::MixerFormat(rate, channels));
  const luna_internal::WavFormat format{1, 4000, 8};
  const auto converted = static_cast<long long>(
      luna_internal::converted_bytes(format, kBytes, {static_cast<std::uint32_t>(rate), channels}));
  const long long resident = peak_resident();
  failing_allocator::restart_peak();
  const long long held = failing_allocator::held_bytes();
  const LSOUND sound = LunaSound::CreateFromFile("4000.wav");
  ASSERT_NE(sound, INVALID_HANDLE);
  LunaSound::Play(sound);
  EXPECT_EQ(LunaTest::VoicesPlaying(), 1);
  const long long budget = kBytes + converted + (1 << 20);
  EXPECT_LE(failing_allocator::peak_bytes() - held, budget);
  EXPECT_GE(failing_allocator::held_bytes() - held, converted);
  if (kResidentSizeIsAMeasure) {
    EXPECT_LE(peak_resident() - resident, budget);
  }
}

}  // namespace
