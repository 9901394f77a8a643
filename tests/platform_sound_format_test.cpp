// The mixer opens at the format the sound folder's files share, read from
// their headers: the same for the same folder whether the asset prefetch
// ran (the desktop) or not (a browser page).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/data_file.h"
#include "platform/data/folder_files.h"
#include "platform/data/sound_folder_format.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "png_writer.h"
#include "wav_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A plain PCM WAV of ten frames of silence, with `note` bytes of a LIST
// chunk before its format when asked.
Bytes wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits = 16,
          std::uint32_t note = 0) {
  return wav_writer::silence(channels, rate, bits, 10, note);
}

// A sampler chunk claiming loops it does not hold: the loader leaves it
// out and plays the sound.
Bytes with_damaged_sampler(Bytes sound) {
  Bytes chunk = {'s', 'm', 'p', 'l'};
  wav_writer::put_le(chunk, 36, 4);
  chunk.resize(chunk.size() + 36, 0);
  chunk[8 + 28] = 0x10;
  sound.insert(sound.begin() + 36, chunk.begin(), chunk.end());
  const auto riff = static_cast<std::uint32_t>(sound.size() - 8);
  for (int i = 0; i < 4; ++i) sound[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
  return sound;
}

using Files = std::vector<std::pair<std::string, Bytes>>;

class SoundFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velquor-sound-format-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    sounds_ = root_ + "/sound/";
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root_ + "'").c_str()), 0); }

  void fill(const Files& files) {
    ASSERT_EQ(std::system(("rm -rf '" + sounds_ + "' && mkdir '" + sounds_ + "'").c_str()), 0);
    for (const auto& file : files) png_writer::write_file(sounds_ + file.first, file.second);
  }

  std::string root_;
  std::string sounds_;
};

struct Expected {
  bool shared;
  std::uint32_t rate;
  std::uint16_t channels;
};

TEST_F(SoundFolder, EverySoundTheLoaderWouldPlayMustShareTheFormat) {
  const Bytes mono = wav(1, 22050);
  const struct {
    const char* what;
    Files files;
    Expected expected;
  } cases[] = {
      {"no sound", {}, {false, 0, 0}},
      {"one format", {{"a.wav", mono}, {"b.wav", mono}}, {true, 22050, 1}},
      {"channels differ", {{"a.wav", mono}, {"b.wav", wav(2, 22050)}}, {false, 0, 0}},
      {"rates differ", {{"a.wav", mono}, {"b.wav", wav(1, 44100)}}, {false, 0, 0}},
      // The mixer mixes 16 bits whatever the files hold.
      {"widths differ", {{"a.wav", mono}, {"b.wav", wav(1, 22050, 8)}}, {true, 22050, 1}},
      {"files it refuses or never reads",
       {{"a.wav", wav(2, 16000)},
        {"noise.wav", Bytes(64, 0x5A)},
        {"none.wav", wav(0, 44100)},
        {"other.txt", mono}},
       {true, 16000, 2}},
      {"a sound that plays with a chunk left out",
       {{"a.wav", wav(2, 16000)}, {"b.wav", with_damaged_sampler(mono)}},
       {false, 0, 0}},
      {"a header longer than is read, passed over",
       {{"a.wav", wav(2, 16000)}, {"b.wav", wav(1, 8000, 16, 5000)}},
       {true, 16000, 2}},
      {"a header of notes that fits",
       {{"a.wav", wav(2, 16000)}, {"b.wav", wav(1, 8000, 16, 1000)}},
       {false, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fill(c.files);
    luna_internal::SoundFormat format;
    ASSERT_EQ(luna_internal::sound_folder_format(sounds_, format), c.expected.shared);
    if (!c.expected.shared) continue;
    EXPECT_EQ(format.rate, c.expected.rate);
    EXPECT_EQ(format.channels, c.expected.channels);
  }
}

// What is not a file to read, or one larger than any sound may be, is
// passed over without waiting on it.
TEST_F(SoundFolder, PipesFoldersAndOversizedFilesAreNotCounted) {
  fill({{"a.wav", wav(1, 11025)}});
  ASSERT_EQ(mkfifo((sounds_ + "pipe.wav").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((sounds_ + "folder.wav").c_str(), 0700), 0);
  const std::string huge = sounds_ + "huge.wav";
  png_writer::write_file(huge, wav(2, 44100));
  ASSERT_EQ(truncate(huge.c_str(), luna_internal::SOUND_FILE_BUDGET + 1), 0);
  luna_internal::SoundFormat format;
  ASSERT_TRUE(luna_internal::sound_folder_format(sounds_, format));
  EXPECT_EQ(format.rate, 11025u);
  EXPECT_EQ(format.channels, 1);
}

// The look-ahead is bounded: only the first files in name order count.
TEST_F(SoundFolder, OnlyTheFilesLookedAtCount) {
  Files files;
  for (std::size_t i = 0; i < luna_internal::FILES_LOOKED_AT_PER_FOLDER; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "a%03zu.wav", i);
    files.emplace_back(name, wav(1, 11025));
  }
  files.emplace_back("b.wav", wav(2, 44100));
  fill(files);
  luna_internal::SoundFormat format;
  ASSERT_TRUE(luna_internal::sound_folder_format(sounds_, format));
  EXPECT_EQ(format.rate, 11025u);
}

// The mixer as the sound service opens it, on a game started with the
// prefetch (the desktop) and without it (a page), over the same folder.
TEST_F(SoundFolder, TheMixerOpensAtTheSameFormatWithAndWithoutThePrefetch) {
  const struct {
    const char* what;
    Files files;
    int rate;
    int channels;
  } cases[] = {
      {"their own format", {{"a.wav", wav(1, 11025)}, {"b.wav", wav(1, 11025, 8)}}, 11025, 1},
      {"another of their own", {{"a.wav", wav(2, 32000)}}, 32000, 2},
      // The mixer's default when the sounds share none.
      {"no shared format", {{"a.wav", wav(1, 11025)}, {"b.wav", wav(2, 32000)}}, 44100, 2},
  };
  for (const auto& c : cases) {
    fill(c.files);
    for (const bool prefetch : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (prefetch ? ", prefetched" : ", not prefetched"));
      LunaTest::BootOptions options;
      options.data_root = root_;
      options.prefetch = prefetch;
      ASSERT_TRUE(LunaTest::Boot(options));
      ASSERT_TRUE(Luna::Start());
      int rate = 0;
      int channels = 0;
      EXPECT_TRUE(LunaTest::MixerFormat(rate, channels));
      EXPECT_EQ(rate, c.rate);
      EXPECT_EQ(channels, c.channels);
      Luna::End();
      LunaTest::Shutdown();
    }
  }
}

}  // namespace
