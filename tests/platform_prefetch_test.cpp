// Pictures and sounds decoded ahead on the worker thread: what is handed
// over is exactly what the ordinary loaders would make of the file, once
// only, and only while the file is still the one that was decoded; every
// file the loaders would refuse is left to them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/asset_prefetch.h"
#include "platform/data/data_file.h"
#include "platform/data/png_decode.h"
#include "platform/data/wav_parse.h"
#include "png_writer.h"
#include "wav_writer.h"

namespace {

using luna_internal::AssetPrefetch;
using luna_internal::Picture;
using luna_internal::PngLimits;
using Bytes = std::vector<unsigned char>;

// A plain PCM WAV of `frames` frames of silence.
Bytes wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t frames) {
  return wav_writer::silence(channels, rate, bits, frames);
}

class Prefetch : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-prefetch-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    pictures_ = root_ + "/texture/";
    sounds_ = root_ + "/sound/";
    mkdir(pictures_.c_str(), 0700);
    mkdir(sounds_.c_str(), 0700);
  }
  void TearDown() override {
    prefetch_.Clear();
    const std::string remove = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(remove.c_str()), 0);
  }

  void write(const std::string& path, const Bytes& bytes) { png_writer::write_file(path, bytes); }
  void start() { prefetch_.Start(pictures_, sounds_); }

  std::string root_;
  std::string pictures_;
  std::string sounds_;
  AssetPrefetch prefetch_;
};

const std::vector<std::uint32_t> kTexels = {0xFF00FF00, 0x80123456, 0xFFFFFFFF,
                                            0x00000000, 0xFF333333, 0x7F010203};

TEST_F(Prefetch, APictureIsHandedOverOnceAsTheLoaderWouldDecodeIt) {
  write(pictures_ + "a.png", png_writer::encode(kTexels, 3, 2));
  start();
  Picture direct;
  std::string reason;
  ASSERT_TRUE(luna_internal::load_png_file(pictures_ + "a.png", PngLimits(), direct, reason));
  Picture taken;
  ASSERT_TRUE(prefetch_.TakePicture(pictures_ + "a.png", PngLimits(), taken));
  EXPECT_EQ(taken.width, 3);
  EXPECT_EQ(taken.height, 2);
  EXPECT_EQ(taken.argb, direct.argb);
  // Handed over, not copied: a second load reads the file again.
  EXPECT_FALSE(prefetch_.TakePicture(pictures_ + "a.png", PngLimits(), taken));
}

TEST_F(Prefetch, ASoundIsHandedOverAsTheCanonicalFileTheMixerGets) {
  const Bytes original = wav(1, 22050, 16, 100);
  write(sounds_ + "a.wav", original);
  start();
  Bytes canonical = original;
  luna_internal::WavSound parsed;
  const char* reason = nullptr;
  ASSERT_TRUE(luna_internal::parse_wav(canonical.data(), canonical.size(), parsed, reason));
  luna_internal::make_canonical_wav(canonical, parsed);
  Bytes taken;
  ASSERT_TRUE(prefetch_.TakeSound(sounds_ + "a.wav", taken));
  EXPECT_EQ(taken, canonical);
  EXPECT_FALSE(prefetch_.TakeSound(sounds_ + "a.wav", taken));
}

// Whatever the loaders refuse, or take only with a word about it, they
// see for themselves, so that they say the same as without the prefetch.
TEST_F(Prefetch, FilesTheLoadersWouldRefuseOrRemarkOnAreLeftToThem) {
  const std::string damaged = std::string(VELQUOR_DAMAGED_DATA_DIR) + "/";
  const char* pictures[] = {"bmp20000.png", "claims16384.png", "png_chunk_past_eof.png"};
  const char* sounds[] = {"wav_zero_channels.wav", "wav_smpl_loops.wav", "wav_short_list.wav"};
  std::vector<unsigned char> bytes;
  std::string reason;
  for (const char* name : pictures) {
    ASSERT_TRUE(luna_internal::read_data_file(damaged + name, 1u << 24, bytes, reason));
    write(pictures_ + name, bytes);
  }
  for (const char* name : sounds) {
    ASSERT_TRUE(luna_internal::read_data_file(damaged + name, 1u << 24, bytes, reason));
    write(sounds_ + name, bytes);
  }
  ASSERT_EQ(mkfifo((pictures_ + "pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((sounds_ + "folder.wav").c_str(), 0700), 0);
  start();  // the pipe holds up nothing
  Picture picture;
  for (const char* name : pictures)
    EXPECT_FALSE(prefetch_.TakePicture(pictures_ + name, PngLimits(), picture)) << name;
  EXPECT_FALSE(prefetch_.TakePicture(pictures_ + "pipe.png", PngLimits(), picture));
  Bytes sound;
  for (const char* name : sounds) EXPECT_FALSE(prefetch_.TakeSound(sounds_ + name, sound)) << name;
  EXPECT_FALSE(prefetch_.TakeSound(sounds_ + "folder.wav", sound));
}

TEST_F(Prefetch, AFileChangedSinceItWasDecodedIsReadAgain) {
  write(pictures_ + "a.png", png_writer::encode(kTexels, 3, 2));
  write(sounds_ + "a.wav", wav(1, 22050, 16, 100));
  start();
  prefetch_.Finish();
  write(pictures_ + "a.png", png_writer::encode(kTexels, 2, 3));
  ASSERT_EQ(unlink((sounds_ + "a.wav").c_str()), 0);
  Picture picture;
  EXPECT_FALSE(prefetch_.TakePicture(pictures_ + "a.png", PngLimits(), picture));
  Bytes sound;
  EXPECT_FALSE(prefetch_.TakeSound(sounds_ + "a.wav", sound));
}

// The device may allow smaller textures than the worker decoded for.
TEST_F(Prefetch, APictureLargerThanTheLimitsIsLeftToTheLoader) {
  write(pictures_ + "a.png", png_writer::encode(kTexels, 3, 2));
  start();
  PngLimits narrow;
  narrow.side = 2;
  Picture picture;
  EXPECT_FALSE(prefetch_.TakePicture(pictures_ + "a.png", narrow, picture));
}

TEST_F(Prefetch, OnlyFilesOfTheirOwnKindAndFolderAreDecoded) {
  write(pictures_ + "a.wav", wav(1, 22050, 16, 10));
  write(sounds_ + "a.png", png_writer::encode(kTexels, 3, 2));
  start();
  Picture picture;
  Bytes sound;
  EXPECT_FALSE(prefetch_.TakeSound(pictures_ + "a.wav", sound));
  EXPECT_FALSE(prefetch_.TakePicture(sounds_ + "a.png", PngLimits(), picture));
}

TEST_F(Prefetch, ClearingDropsWhatWasNotTaken) {
  write(pictures_ + "a.png", png_writer::encode(kTexels, 3, 2));
  start();
  prefetch_.Clear();
  Picture picture;
  EXPECT_FALSE(prefetch_.TakePicture(pictures_ + "a.png", PngLimits(), picture));
}

}  // namespace
