// Damaged data: every texture and every sound missing, alone and all at
// once; empty, cut-short and garbage files; a picture larger than any
// texture; data folders that cannot be read. The game loads what it can,
// says on stderr what it could not, and plays a full cycle of scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "png_writer.h"
#include "robustness_support.h"

namespace {

using robustness::GameOnDamagedData;
using robustness::read_bytes;
using robustness::write_bytes;

int loaded_textures(const BasicSystem& basic) {
  int n = 0;
  for (LTEXTURE t : basic.texture_list) n += t != INVALID_HANDLE ? 1 : 0;
  return n;
}

int loaded_sounds(const BasicSystem& basic) {
  int n = 0;
  for (LSOUND s : basic.sound_list) n += s != INVALID_HANDLE ? 1 : 0;
  return n + (basic.music_list[0] != INVALID_HANDLE ? 1 : 0);
}

bool mentions(const std::string& errors, const std::string& name) {
  return errors.find(name) != std::string::npos;
}

std::vector<char> garbage(std::size_t size) {
  std::mt19937 generator(99);
  std::vector<char> bytes(size);
  for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Fixture of a test whose cases are a table of parameters.
template <typename Param>
class DamagedDataCase : public GameOnDamagedData, public ::testing::WithParamInterface<Param> {};

// Named after a case's file (or other text), made fit for a test name.
template <typename Param>
std::string named_by_text(const ::testing::TestParamInfo<Param>& info) {
  return robustness::case_name(info.param.text());
}

// How a case shows in the test's listing.
template <typename Param>
void print_text(const Param& param, std::ostream* out) {
  *out << param.text();
}

class EachTextureMissingAlone : public DamagedDataCase<int> {};

TEST_P(EachTextureMissingAlone, LeavesItsBatchUntexturedAndTheGamePlaying) {
  const int index = GetParam();
  ASSERT_EQ(std::remove(texture_file(texture_name[index]).c_str()), 0);
  start();
  EXPECT_EQ(basic->texture_list[index], INVALID_HANDLE);
  EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT - 1);
  EXPECT_EQ(loaded_sounds(*basic), SOUND_EFFECT_COUNT + MUSIC_COUNT);
  EXPECT_TRUE(mentions(load_errors, texture_name[index])) << load_errors;
  EXPECT_TRUE(play_full_cycle());
}

INSTANTIATE_TEST_SUITE_P(Textures, EachTextureMissingAlone, ::testing::Range(0, TEXTURE_COUNT),
                         [](const ::testing::TestParamInfo<int>& test) {
                           return robustness::case_name(texture_name[test.param]);
                         });

// Every sound effect and the music, by file name.
std::vector<std::string> every_sound_file() {
  std::vector<std::string> names(sound_name, sound_name + SOUND_EFFECT_COUNT);
  names.push_back(music_name[0]);
  return names;
}

class EachSoundMissingAlone : public DamagedDataCase<std::string> {};

TEST_P(EachSoundMissingAlone, StaysSilentAndTheGamePlaying) {
  const std::string& name = GetParam();
  ASSERT_EQ(std::remove(sound_file(name).c_str()), 0);
  start();
  EXPECT_EQ(loaded_sounds(*basic), SOUND_EFFECT_COUNT + MUSIC_COUNT - 1);
  EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT);
  EXPECT_TRUE(mentions(load_errors, name)) << load_errors;
  EXPECT_TRUE(play_full_cycle());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EachSoundMissingAlone, ::testing::ValuesIn(every_sound_file()),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                           return robustness::case_name(test.param);
                         });

TEST_F(GameOnDamagedData, EveryFileMissingAtOnceStillPlaysEveryScene) {
  ASSERT_EQ(std::system(("rm -f " + root + "/texture/* " + root + "/sound/*").c_str()), 0);
  start();
  EXPECT_EQ(loaded_textures(*basic), 0);
  EXPECT_EQ(loaded_sounds(*basic), 0);
  for (int index = 0; index < TEXTURE_COUNT; ++index)
    EXPECT_TRUE(mentions(load_errors, texture_name[index])) << texture_name[index];
  // Untextured, the objects are still queued and drawn.
  EXPECT_TRUE(play_full_cycle());
  LunaTest::RecordQuads(true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame());
  EXPECT_FALSE(LunaTest::QueuedQuads(basic->GetTitleSprite()).empty());
  LunaTest::RecordQuads(false);
}

// One file damaged in one way: emptied, cut to half, or replaced by noise
// of its own length.
struct DamagedFile {
  const char* damage;
  std::vector<char> (*bytes)(const std::vector<char>& good);
  bool texture;
  const char* name;
  std::string text() const { return std::string(damage) + " " + name; }
};
void PrintTo(const DamagedFile& c, std::ostream* out) {
  print_text(c, out);
}

std::vector<DamagedFile> every_damaged_file() {
  struct Damage {
    const char* what;
    std::vector<char> (*bytes)(const std::vector<char>& good);
  };
  const Damage damages[] = {
      {"empty", [](const std::vector<char>&) { return std::vector<char>(); }},
      {"cut short",
       [](const std::vector<char>& good) {
         return std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
       }},
      {"garbage", [](const std::vector<char>& good) { return garbage(good.size()); }},
  };
  struct Victim {
    bool texture;
    const char* name;
  };
  const Victim victims[] = {{true, "parts01.png"},
                            {true, "scorepanel01.png"},
                            {false, "myshot.wav"},
                            {false, "bonus_ship.wav"}};
  std::vector<DamagedFile> cases;
  for (const Damage& damage : damages) {
    for (const Victim& victim : victims)
      cases.push_back({damage.what, damage.bytes, victim.texture, victim.name});
  }
  return cases;
}

class DamagedFileIsRefused : public DamagedDataCase<DamagedFile> {};

TEST_P(DamagedFileIsRefused, AloneAndTheGamePlays) {
  const DamagedFile& c = GetParam();
  const std::string path = c.texture ? texture_file(c.name) : sound_file(c.name);
  write_bytes(path, c.bytes(read_bytes(path)));
  start();
  EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT - (c.texture ? 1 : 0));
  EXPECT_EQ(loaded_sounds(*basic), SOUND_EFFECT_COUNT + MUSIC_COUNT - (c.texture ? 0 : 1));
  EXPECT_TRUE(mentions(load_errors, c.name)) << load_errors;
  EXPECT_TRUE(play_full_cycle());
}

INSTANTIATE_TEST_SUITE_P(EmptyCutShortAndGarbage, DamagedFileIsRefused,
                         ::testing::ValuesIn(every_damaged_file()), named_by_text<DamagedFile>);

struct PictureSize {
  int width;
  int height;
  std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
void PrintTo(const PictureSize& c, std::ostream* out) {
  print_text(c, out);
}

// The PNG bytes of a grey picture of `size`; for one too large to hold,
// only the signature and a header claiming that size.
std::vector<uint8_t> grey_png(PictureSize size) {
  if (size.width * static_cast<long>(size.height) <= 40000) {
    return png_writer::encode(std::vector<uint32_t>(static_cast<std::size_t>(size.width) *
                                                        static_cast<std::size_t>(size.height),
                                                    0xFF808080u),
                              size.width, size.height);
  }
  std::vector<uint8_t> png = png_writer::encode(std::vector<uint32_t>(1, 0xFF808080u), 1, 1);
  png.resize(33);
  for (int k = 0; k < 4; ++k) {
    png[16 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(size.width >> (24 - 8 * k));
    png[20 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(size.height >> (24 - 8 * k));
  }
  return png;
}

class PictureLargerThanAnyTexture : public DamagedDataCase<PictureSize> {};

TEST_P(PictureLargerThanAnyTexture, IsRefusedBeforeItIsDecoded) {
  png_writer::write_file(texture_file("background.png"), grey_png(GetParam()));
  start();
  EXPECT_EQ(basic->texture_list[4], INVALID_HANDLE);
  EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT - 1);
  EXPECT_TRUE(mentions(load_errors, "background.png")) << load_errors;
  EXPECT_TRUE(play_full_cycle());
}

// Wide and tall, and one whose header claims a size no memory could hold:
// each is refused from its header, without decoding the picture.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureLargerThanAnyTexture,
                         ::testing::Values(PictureSize{40000, 1}, PictureSize{1, 40000},
                                           PictureSize{1000000, 1000000}),
                         named_by_text<PictureSize>);

// A way of making a folder unreadable, as a shell command on {dir}.
struct UnreadableFolder {
  const char* name;
  const char* command;
  std::string text() const { return name; }
};
void PrintTo(const UnreadableFolder& c, std::ostream* out) {
  print_text(c, out);
}

class DataFoldersThatCannotBeRead : public DamagedDataCase<UnreadableFolder> {};

TEST_P(DataFoldersThatCannotBeRead, LeaveTheGameBlankAndSilentButPlaying) {
  for (const char* folder : {"texture", "sound"}) {
    std::string command = GetParam().command;
    const std::string dir = root + "/" + folder;
    for (std::size_t at = command.find("{dir}"); at != std::string::npos;
         at = command.find("{dir}"))
      command.replace(at, 5, dir);
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  start();
  EXPECT_EQ(loaded_textures(*basic), 0);
  EXPECT_EQ(loaded_sounds(*basic), 0);
  EXPECT_TRUE(mentions(load_errors, "myship01.png")) << load_errors;
  EXPECT_TRUE(play_full_cycle());
}

// Running as root reads through any permission bits, so the folders are
// made unreadable by what they are: gone, a plain file, a loop of links.
INSTANTIATE_TEST_SUITE_P(
    Ways, DataFoldersThatCannotBeRead,
    ::testing::Values(UnreadableFolder{"Gone", "rm -rf {dir}"},
                      UnreadableFolder{"PlainFile", "rm -rf {dir} && echo not-a-folder > {dir}"},
                      UnreadableFolder{"LoopOfLinks", "rm -rf {dir} && ln -s {dir} {dir}"}),
    named_by_text<UnreadableFolder>);

}  // namespace
