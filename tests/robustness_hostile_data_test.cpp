// Hostile data files, each in every slot where it once killed, hung or
// swamped the game: the game starts, says in one line which file it refused
// and why (or, for a sound whose extra chunks are merely dropped, plays it),
// plays a full cycle of scenes and ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "robustness_support.h"

namespace {

struct Placement {
  const char* file;  // under tests/data/damaged, or a kind of non-file
  const char* slot;
  bool texture;
  const char* reason;  // null: the file is taken once its extra chunks are dropped
};

void PrintTo(const Placement& p, std::ostream* out) {
  *out << p.file << " as " << p.slot;
}

std::string damaged_file(const std::string& name) {
  return std::string(VELQUOR_DAMAGED_DATA_DIR) + "/" + name;
}

int count_lines_naming(const std::string& errors, const std::string& name) {
  int lines = 0;
  std::string::size_type start = 0;
  while (start < errors.size()) {
    std::string::size_type end = errors.find('\n', start);
    if (end == std::string::npos) end = errors.size();
    if (errors.substr(start, end - start).find(name) != std::string::npos) ++lines;
    start = end + 1;
  }
  return lines;
}

std::vector<Placement> placements() {
  const struct {
    const char* file;
    const char* reason;
  } pictures[] = {
      {"gif_bad_free.png", "not a PNG"},
      {"gif_33b.png", "not a PNG"},
      {"bmp20000.png", "not a PNG"},
      {"claims16384.png", "more texels"},
      {"png_chunk_past_eof.png", "past the end"},
      {"pipe", "pipe"},
      {"folder", "folder"},
      {"device", "device"},
  };
  const struct {
    const char* file;
    const char* reason;
  } sounds[] = {
      {"wav_zero_channels.wav", "channels"},
      // Sound apart from a damaged extra chunk: left out, named, played.
      {"wav_smpl_loops.wav", "smpl chunk"},
      {"wav_short_list.wav", "LIST chunk"},
      {"pipe", "pipe"},
      {"folder", "folder"},
      {"device", "device"},
  };
  std::vector<Placement> all;
  for (const auto& picture : pictures) {
    for (const char* slot : texture_name) all.push_back({picture.file, slot, true, picture.reason});
  }
  for (const auto& sound : sounds) {
    // The streamed music and an effect: the two loaders behind them differ.
    for (const char* slot : {"bonus_ship.wav", "myshot.wav"})
      all.push_back({sound.file, slot, false, sound.reason});
  }
  return all;
}

class HostileFileInItsSlot : public robustness::GameOnDamagedData,
                             public ::testing::WithParamInterface<Placement> {
 protected:
  // Puts the hostile file, or the pipe, folder or device, in the slot.
  void place(const Placement& p, const std::string& path) {
    ASSERT_EQ(std::remove(path.c_str()), 0);
    const std::string kind = p.file;
    if (kind == "pipe") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (kind == "folder") {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    } else if (kind == "device") {
      ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    } else {
      robustness::write_bytes(path, robustness::read_bytes(damaged_file(p.file)));
    }
  }
};

TEST_P(HostileFileInItsSlot, TheGameRefusesItInOneLineOrPlaysItCleanedAndPlaysOn) {
  const Placement& p = GetParam();
  const std::string path = p.texture ? texture_file(p.slot) : sound_file(p.slot);
  place(p, path);
  start();
  if (p.reason == nullptr) {
    EXPECT_EQ(count_lines_naming(load_errors, p.slot), 0) << load_errors;
  } else {
    EXPECT_EQ(count_lines_naming(load_errors, p.slot), 1) << load_errors;
    EXPECT_NE(load_errors.find(p.reason), std::string::npos) << load_errors;
  }
  if (p.texture) {
    const auto* slot = std::find_if(texture_name, texture_name + TEXTURE_COUNT,
                                    [&](const char* n) { return std::string(n) == p.slot; });
    EXPECT_EQ(basic->texture_list[slot - texture_name], INVALID_HANDLE);
  }
  EXPECT_TRUE(play_full_cycle());
}

std::string placement_name(const ::testing::TestParamInfo<Placement>& info) {
  std::string name = std::string(info.param.file) + "_as_" + info.param.slot;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Reproducers, HostileFileInItsSlot, ::testing::ValuesIn(placements()),
                         placement_name);

}  // namespace
