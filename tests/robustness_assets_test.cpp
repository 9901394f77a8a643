// Damaged data: every texture and every sound missing, alone and all at
// once; empty, cut-short and garbage files; a picture larger than any
// texture; data folders that cannot be read. The game loads what it can,
// says on stderr what it could not, and plays a full cycle of scenes.
#include <gtest/gtest.h>

#include <cstdio>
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

TEST_F(GameOnDamagedData, EachTextureMissingAloneLeavesItsBatchUntexturedAndTheGamePlaying) {
  for (int index = 0; index < TEXTURE_COUNT; ++index) {
    SCOPED_TRACE(texture_name[index]);
    TearDown();
    SetUp();
    ASSERT_EQ(std::remove(texture_file(texture_name[index]).c_str()), 0);
    start();
    EXPECT_EQ(basic->texture_list[index], INVALID_HANDLE);
    EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT - 1);
    EXPECT_EQ(loaded_sounds(*basic), SOUND_EFFECT_COUNT + MUSIC_COUNT);
    EXPECT_TRUE(mentions(load_errors, texture_name[index])) << load_errors;
    EXPECT_TRUE(play_full_cycle());
  }
}

TEST_F(GameOnDamagedData, EachSoundMissingAloneStaysSilentAndTheGamePlaying) {
  std::vector<std::string> names(sound_name, sound_name + SOUND_EFFECT_COUNT);
  names.push_back(music_name[0]);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    ASSERT_EQ(std::remove(sound_file(name).c_str()), 0);
    start();
    EXPECT_EQ(loaded_sounds(*basic), SOUND_EFFECT_COUNT + MUSIC_COUNT - 1);
    EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT);
    EXPECT_TRUE(mentions(load_errors, name)) << load_errors;
    EXPECT_TRUE(play_full_cycle());
  }
}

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

TEST_F(GameOnDamagedData, EmptyCutShortAndGarbageFilesAreRefusedOneByOne) {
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
  for (const Damage& damage : damages) {
    for (const Victim& victim : victims) {
      SCOPED_TRACE(std::string(damage.what) + " " + victim.name);
      TearDown();
      SetUp();
      const std::string path = victim.texture ? texture_file(victim.name) : sound_file(victim.name);
      write_bytes(path, damage.bytes(read_bytes(path)));
      start();
      EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT - (victim.texture ? 1 : 0));
      EXPECT_EQ(loaded_sounds(*basic), SOUND_EFFECT_COUNT + MUSIC_COUNT - (victim.texture ? 0 : 1));
      EXPECT_TRUE(mentions(load_errors, victim.name)) << load_errors;
      EXPECT_TRUE(play_full_cycle());
    }
  }
}

TEST_F(GameOnDamagedData, PictureLargerThanAnyTextureIsRefusedBeforeItIsDecoded) {
  // Wide and tall, and one whose header claims a size no memory could
  // hold: each is refused from its header, without decoding the picture.
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{40000, 1}, Size{1, 40000}, Size{1000000, 1000000}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TearDown();
    SetUp();
    std::vector<uint8_t> png;
    if (size.width * static_cast<long>(size.height) <= 40000) {
      png = png_writer::encode(std::vector<uint32_t>(static_cast<std::size_t>(size.width) *
                                                         static_cast<std::size_t>(size.height),
                                                     0xFF808080u),
                               size.width, size.height);
    } else {
      // Only the signature and the header: the picture itself never comes.
      png = png_writer::encode(std::vector<uint32_t>(1, 0xFF808080u), 1, 1);
      png.resize(33);
      for (int k = 0; k < 4; ++k) {
        png[16 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(size.width >> (24 - 8 * k));
        png[20 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(size.height >> (24 - 8 * k));
      }
    }
    png_writer::write_file(texture_file("background.png"), png);
    start();
    EXPECT_EQ(basic->texture_list[4], INVALID_HANDLE);
    EXPECT_EQ(loaded_textures(*basic), TEXTURE_COUNT - 1);
    EXPECT_TRUE(mentions(load_errors, "background.png")) << load_errors;
    EXPECT_TRUE(play_full_cycle());
  }
}

TEST_F(GameOnDamagedData, DataFoldersThatCannotBeReadLeaveTheGameBlankAndSilentButPlaying) {
  // Running as root reads through any permission bits, so the folders are
  // made unreadable by what they are: gone, a plain file, a loop of links.
  const char* const ways[] = {
      "rm -rf {dir}",
      "rm -rf {dir} && echo not-a-folder > {dir}",
      "rm -rf {dir} && ln -s {dir} {dir}",
  };
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    TearDown();
    SetUp();
    for (const char* folder : {"texture", "sound"}) {
      std::string command = way;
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
}

}  // namespace
