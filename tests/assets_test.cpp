// The game's pictures and sounds: the committed files are exactly what the
// generator makes, every region the game draws holds a picture, and every
// sound loads and is in the one format at a sane level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

namespace fs = std::filesystem;

// Root of the committed assets, given by the build; texture, sound and icon are folders below it.
const fs::path committed_assets = VELQUOR_ASSET_SOURCE_DIR;

constexpr unsigned long KEY_GREEN = 0xFF00FF00;
constexpr unsigned long KEY_GREY = 0xFF333333;

struct ImageFile {
  const char* name;
  unsigned long key;
};

// Names and keys repeat texture_name and texture_key of shell/basicsystem.cpp by hand, so a change
// there needs the same change here.
const ImageFile image_files[] = {
    {"myship01.png", KEY_GREEN}, {"enemy01.png", KEY_GREEN},    {"bonus01.png", KEY_GREEN},
    {"parts01.png", KEY_GREEN},  {"background.png", KEY_GREEN}, {"scorepanel01.png", KEY_GREY},
    {"title01.png", KEY_GREEN},
};

// Repeats sound_name of shell/basicsystem.cpp; the tests look files up by name, so the order does
// not matter here.
const char* const effect_files[] = {
    "walk_1.wav",    "walk_2.wav",    "walk_3.wav", "walk_4.wav",   "walk_5.wav",
    "walk_6.wav",    "walk_7.wav",    "myshot.wav", "enemyhit.wav", "graze.wav",
    "myshiphit.wav", "bonus_hit.wav", "start.wav",
};
const char* const music_file = "bonus_ship.wav";

// Texels lie row by row, width * height of them.
struct Image {
  std::vector<unsigned long> argb;
  int width = 0;
  int height = 0;
  unsigned long at(int x, int y) const {
    // No range check: callers keep x and y inside the image. At width 512, (3, 2) is index 2 * 512
    // + 3 = 1027.
    return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// A failed load is recorded but does not stop the caller, which goes on with whatever the loader
// left; callers therefore check sizes before they index texels.
Image load_image(const fs::path& path) {
  Image image;
  EXPECT_TRUE(LunaTest::LoadImagePixels(path.string(), image.argb, image.width, image.height))
      << path;
  return image;
}

// Returns a reference, so an unknown name still needs an entry to refer to: the failure is
// recorded and the first one is given.
const ImageFile& image_file(const std::string& name) {
  for (const ImageFile& file : image_files) {
    if (name == file.name) return file;
  }
  ADD_FAILURE() << "unknown image " << name;
  return image_files[0];
}

// A WAV file as stored: its format fields and its 16-bit samples.
struct Wav {
  // Becomes true once a data chunk has been read after a format chunk; a missing file or one
  // without samples to reach leaves it false.
  bool parsed = false;
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  std::vector<int16_t> samples;
  // Counts samples, not sample frames, so the result is right for mono: 11025 samples at 22050 Hz
  // give 0.5. A rate of 0, as in an unparsed file, gives 0 instead of a division by zero.
  double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(samples.size()) / rate; }
};

// Little-endian, so it goes from the last byte to the first: 22 56 00 00 (hex) becomes 0x5622,
// which is 22050. The caller makes sure that `count` bytes, at most 4, exist at `at`.
uint32_t read_le(const std::string& bytes, size_t at, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) {
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the bytes
    // already gathered.
    v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  }
  return v;
}

// Walks the RIFF chunks, so files with extra chunks parse as well.
Wav load_wav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  // The header is "RIFF", a four-byte size that is not looked at, and "WAVE". A file that could
  // not be opened gives no bytes and ends here too.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return wav;
  }
  bool have_format = false;
  // `at` stands on a chunk's eight-byte header, four of id and four of size; the condition keeps
  // the whole header inside the file.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = read_le(bytes, at + 4, 4);
    const size_t body = at + 8;
    // A chunk that claims more bytes than are left ends the walk. What was read before it is kept.
    if (body + size > bytes.size()) return wav;
    // The fields read lie in the first 16 bytes of the body, hence the least size; a longer format
    // chunk is accepted and its rest stepped over.
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<uint16_t>(read_le(bytes, body, 2));
      wav.channels = static_cast<uint16_t>(read_le(bytes, body + 2, 2));
      wav.rate = read_le(bytes, body + 4, 4);
      wav.bits = static_cast<uint16_t>(read_le(bytes, body + 14, 2));
      have_format = true;
    } else if (id == "data" && have_format) {
      // An odd last byte is dropped: size 5 gives samples at 0 and 2. The samples are taken as
      // 16-bit whatever `bits` says, so the format test checks that field.
      for (size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<int16_t>(read_le(bytes, body + i, 2)));
      }
      wav.parsed = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte in the size: a 5-byte body
    // at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  return wav;
}

// Covers `from` up to but not including `to`, cut off at the end of the samples; an empty range
// gives 0.
int peak_of(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < samples.size(); ++i) {
    // Widened to int first, so that -32768 has an absolute value.
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  }
  return peak;
}

// Looks one level deep and lists folders as well as files, which the icon test relies on. Names
// that start with a dot are left out, so hidden files do not upset the comparisons.
std::set<std::string> file_names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name[0] != '.') names.insert(name);
  }
  return names;
}

// Runs the generator into a fresh temporary folder; empty path on failure.
fs::path generate_assets() {
#ifdef VELQUOR_ASSETGEN
  // mkdtemp replaces the six X in place, so afterwards `pattern` is the name of the folder it
  // made.
  std::string pattern = (fs::temp_directory_path() / "velquor_assets_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  // Both paths are quoted so that spaces in them survive the shell.
  const std::string command = std::string("\"") + VELQUOR_ASSETGEN + "\" \"" + pattern + "\"";
  if (std::system(command.c_str()) != 0) return {};
  return pattern;
#else
  return {};
#endif
}

// Runs the generator anew for each test, in a folder of its own that TearDown removes. A skip or a
// fatal failure in SetUp keeps the test body from running.
class GeneratedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef VELQUOR_ASSETGEN
    GTEST_SKIP() << "the asset generator is not part of this build";
#endif
    out = generate_assets();
    ASSERT_FALSE(out.empty()) << "the generator did not run";
  }
  void TearDown() override {
    std::error_code ignored;
    // TearDown also runs after a skipped or failed SetUp, when `out` is still empty. The error
    // code keeps a failed removal from throwing.
    if (!out.empty()) fs::remove_all(out, ignored);
  }
  fs::path out;
};

TEST_F(GeneratedAssets, ReproduceTheCommittedImagesTexelForTexel) {
  // Comparing the listings catches a file that was added or lost without image_files being
  // updated.
  EXPECT_EQ(file_names(out / "texture"), file_names(committed_assets / "texture"));
  for (const ImageFile& file : image_files) {
    const Image made = load_image(out / "texture" / file.name);
    const Image kept = load_image(committed_assets / "texture" / file.name);
    // Fatal, because the loop below uses one index for both images.
    ASSERT_EQ(made.width, kept.width) << file.name;
    ASSERT_EQ(made.height, kept.height) << file.name;
    size_t differing = 0;
    // Counts the differences, so a changed image gives one message with a number rather than one
    // for each texel.
    for (size_t i = 0; i < made.argb.size(); ++i) differing += made.argb[i] != kept.argb[i];
    EXPECT_EQ(differing, 0u) << file.name << ": regenerate the assets with velquor_assetgen";
  }
}

TEST_F(GeneratedAssets, ReproduceTheCommittedIconsAtEverySizeWithATransparentSurround) {
  const int sizes[] = {16, 32, 48, 64, 128, 256};
  std::set<std::string> folders;
  for (const int size : sizes) folders.insert(std::to_string(size) + "x" + std::to_string(size));
  EXPECT_EQ(file_names(out / "icon"), folders);
  EXPECT_EQ(file_names(committed_assets / "icon"), folders);
  for (const int size : sizes) {
    const fs::path file =
        fs::path(std::to_string(size) + "x" + std::to_string(size)) / "velquor.png";
    const Image made = load_image(out / "icon" / file);
    const Image kept = load_image(committed_assets / "icon" / file);
    // The size checks are fatal because the corner and middle texels are read by position below.
    ASSERT_EQ(made.width, size) << file;
    ASSERT_EQ(made.height, size) << file;
    EXPECT_EQ(made.argb, kept.argb) << file << ": regenerate the assets with velquor_assetgen";
    // Desktops draw the icon over anything: its corners are see-through and
    // its middle is not, and no texel is half see-through (crisp edges).
    EXPECT_EQ(made.argb.front() >> 24, 0u) << file;
    EXPECT_EQ(made.argb.back() >> 24, 0u) << file;
    // Row size / 2, column size / 2: for size 16 that is 8 * 16 + 8 = 136.
    const size_t middle = static_cast<size_t>(size / 2) * static_cast<size_t>(size) + size / 2;
    EXPECT_EQ(made.argb[middle] >> 24, 0xFFu) << file;
    size_t partly_clear = 0;
    for (const auto texel : made.argb) partly_clear += (texel >> 24) != 0 && (texel >> 24) != 0xFF;
    EXPECT_EQ(partly_clear, 0u) << file;
  }
}

// Compares rate and samples, not raw bytes, so a difference in other chunks alone does not fail
// here.
TEST_F(GeneratedAssets, ReproduceTheCommittedSoundsSampleForSample) {
  EXPECT_EQ(file_names(out / "sound"), file_names(committed_assets / "sound"));
  std::vector<std::string> names(std::begin(effect_files), std::end(effect_files));
  names.push_back(music_file);
  for (const std::string& name : names) {
    const Wav made = load_wav(out / "sound" / name);
    const Wav kept = load_wav(committed_assets / "sound" / name);
    // Must be fatal: two files that both failed to parse have equal, empty samples and would pass
    // the checks below.
    ASSERT_TRUE(made.parsed && kept.parsed) << name;
    EXPECT_EQ(made.rate, kept.rate) << name;
    EXPECT_TRUE(made.samples == kept.samples)
        << name << ": regenerate the assets with velquor_assetgen";
  }
}

// Every source region the game draws, with the least share of it that must
// be opaque picture: backgrounds and the panel must cover their whole area.
struct Region {
  const char* image;
  // A rectangle in texels whose right and bottom edges, x + w and y + h, are already outside it.
  int x, y, w, h;
  double min_visible;
  const char* shows;
};

const Region drawn_regions[] = {
    {"myship01.png", 0, 48, 32, 48, 0.3, "the player's ship"},
    {"parts01.png", 16, 0, 16, 32, 0.2, "the player's shot"},
    {"parts01.png", 16, 32, 16, 32, 0.2, "needle bullet"},
    {"parts01.png", 0, 32, 16, 16, 0.4, "round bullet"},
    {"parts01.png", 32, 32, 32, 32, 0.5, "orb bullet"},
    {"parts01.png", 0, 64, 32, 32, 0.5, "pattern maker"},
    {"parts01.png", 0, 96, 16, 16, 0.25, "particle 0"},
    {"parts01.png", 16, 96, 16, 16, 0.25, "particle 1"},
    {"parts01.png", 32, 96, 16, 16, 0.25, "particle 2"},
    {"enemy01.png", 0, 48, 32, 48, 0.3, "alien walk frame 0"},
    {"enemy01.png", 32, 48, 32, 48, 0.3, "alien walk frame 1"},
    {"enemy01.png", 64, 48, 32, 48, 0.2, "alien bursting"},
    {"bonus01.png", 0, 48, 48, 48, 0.25, "saucer frame 0"},
    {"bonus01.png", 48, 48, 48, 48, 0.25, "saucer frame 1"},
    {"background.png", 0, 0, 256, 256, 1.0, "night sky"},
    {"background.png", 256, 0, 256, 256, 1.0, "turning vortex"},
    {"scorepanel01.png", 0, 0, 16, 16, 0.25, "digit 0"},
    {"scorepanel01.png", 16, 0, 16, 16, 0.15, "digit 1"},
    {"scorepanel01.png", 32, 0, 16, 16, 0.25, "digit 2"},
    {"scorepanel01.png", 48, 0, 16, 16, 0.25, "digit 3"},
    {"scorepanel01.png", 64, 0, 16, 16, 0.25, "digit 4"},
    {"scorepanel01.png", 80, 0, 16, 16, 0.25, "digit 5"},
    {"scorepanel01.png", 96, 0, 16, 16, 0.25, "digit 6"},
    {"scorepanel01.png", 112, 0, 16, 16, 0.2, "digit 7"},
    {"scorepanel01.png", 128, 0, 16, 16, 0.25, "digit 8"},
    {"scorepanel01.png", 144, 0, 16, 16, 0.25, "digit 9"},
    {"scorepanel01.png", 0, 16, 64, 16, 0.2, "SCORE"},
    {"scorepanel01.png", 0, 32, 80, 16, 0.2, "HI-SCORE"},
    {"scorepanel01.png", 0, 48, 64, 16, 0.2, "GRAZE"},
    {"scorepanel01.png", 0, 64, 64, 16, 0.2, "STAGE"},
    {"scorepanel01.png", 0, 80, 176, 32, 0.2, "GAME OVER"},
    {"scorepanel01.png", 320, 0, 192, 480, 1.0, "the panel"},
    {"title01.png", 0, 384, 128, 128, 1.0, "title backdrop"},
    {"title01.png", 0, 0, 320, 64, 0.2, "logo"},
    {"title01.png", 160, 64, 352, 416, 0.2, "key picture"},
    {"title01.png", 320, 0, 192, 32, 0.2, "caption"},
    {"title01.png", 0, 64, 160, 32, 0.2, "start prompt"},
};

TEST(AssetRegions, EveryDrawnRegionLiesInsideItsImageAndHoldsAPicture) {
  for (const Region& r : drawn_regions) {
    SCOPED_TRACE(std::string(r.image) + ": " + r.shows);
    const Image image = load_image(committed_assets / "texture" / r.image);
    // The four bounds are fatal because Image::at does not check its range.
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, image.width);
    ASSERT_LE(r.y + r.h, image.height);
    const unsigned long key = image_file(r.image).key;
    int visible = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      // The comparison adds 1 for each texel that is not exactly the key colour.
      for (int x = r.x; x < r.x + r.w; ++x) visible += image.at(x, y) != key;
    }
    // The cast rounds down: the ship needs 0.3 * 32 * 48 = 460.8, so 460 texels. A share of 1.0
    // allows no key texel at all, as for the night sky with its 65536.
    EXPECT_GE(visible, static_cast<int>(r.min_visible * r.w * r.h));
  }
}

// Shift 0 is blue, 8 green, 16 red and 24 alpha.
int channel(unsigned long c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

// Largest difference of one colour channel; alpha must be opaque anyway.
int distance(unsigned long a, unsigned long b) {
  int d = 0;
  for (int shift : {0, 8, 16, 24}) d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
  return d;
}

TEST(AssetImages, EveryTexelIsOpaqueAndEitherExactlyTheKeyOrClearlyNot) {
  // A texel a few levels off the key is meant to be transparent but would
  // show as a visible fringe or box; a translucent texel would be drawn with
  // a colour the loader never keyed.
  for (const ImageFile& file : image_files) {
    const Image image = load_image(committed_assets / "texture" / file.name);
    size_t near_misses = 0;
    size_t translucent = 0;
    for (unsigned long c : image.argb) {
      const int d = distance(c, file.key);
      // A distance of 0 is the key itself, and 8 or more counts as a different colour. 0xFF05F800
      // against the green key differs by 5 in red and 7 in green, so its distance is 7 and it is a
      // near miss.
      near_misses += d > 0 && d < 8;
      translucent += (c >> 24) != 0xFF;
    }
    EXPECT_EQ(near_misses, 0u) << file.name;
    EXPECT_EQ(translucent, 0u) << file.name;
  }
}

// Brightness from 0 to 255: the weights add up to 1 and green counts most, so pure green gives
// about 149.7.
double luma(unsigned long c) {
  return 0.299 * channel(c, 16) + 0.587 * channel(c, 8) + 0.114 * channel(c, 0);
}

TEST(AssetImages, CharactersHaveADarkOutlineAgainstAnyBackground) {
  // Texels of a character that border on transparency (or the edge of its
  // region) must be dark, so it reads on the bright vortex as well.
  const Region characters[] = {
      {"myship01.png", 0, 48, 32, 48, 0, "ship"},    {"enemy01.png", 0, 48, 32, 48, 0, "alien 0"},
      {"enemy01.png", 32, 48, 32, 48, 0, "alien 1"}, {"enemy01.png", 64, 48, 32, 48, 0, "burst"},
      {"bonus01.png", 0, 48, 48, 48, 0, "saucer 0"}, {"bonus01.png", 48, 48, 48, 48, 0, "saucer 1"},
  };
  for (const Region& r : characters) {
    const Image image = load_image(committed_assets / "texture" / r.image);
    // Outside the region counts as clear, so the next frame on the same sheet is no neighbour. The
    // bounds are tested before at(), which keeps x - 1 or y - 1 from being read beyond the image's
    // edge.
    const auto clear = [&](int x, int y) {
      return x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h || image.at(x, y) == KEY_GREEN;
    };
    int rim = 0;
    int bright_rim = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (clear(x, y)) continue;
        // Leaves out texels with picture on all four sides; diagonal neighbours are not looked at.
        if (!clear(x - 1, y) && !clear(x + 1, y) && !clear(x, y - 1) && !clear(x, y + 1)) continue;
        ++rim;
        // A grey of 0x20 has a luma of about 32 and passes, one of 0x40 has 64 and counts as
        // bright.
        bright_rim += luma(image.at(x, y)) > 48.0;
      }
    }
    // A region without any picture has no rim, and the check for bright texels would then pass on
    // nothing.
    EXPECT_GT(rim, 0) << r.shows;
    EXPECT_EQ(bright_rim, 0) << r.shows;
  }
}

// The library started headless, as the game starts it.
class LoadedByTheLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Boot has to come before Start, and TearDown undoes them in reverse order.
    ASSERT_TRUE(LunaTest::Boot());
    ASSERT_TRUE(Luna::Start());
  }
  void TearDown() override {
    Luna::End();
    LunaTest::Shutdown();
  }
};

TEST_F(LoadedByTheLibrary, EveryImageLoadsWithItsColourKey) {
  for (const ImageFile& file : image_files) {
    // The name goes in without a folder, as in BasicSystem::Init, so the library's own lookup is
    // tested along with the decoding.
    const LTEXTURE texture = LunaTexture::CreateFromFile(file.name, FORMAT_TEXTURE_ALPHA, file.key);
    EXPECT_NE(texture, INVALID_HANDLE) << file.name;
    LunaTexture::Release(texture);
  }
}

TEST_F(LoadedByTheLibrary, EverySoundLoadsAndTheThemeOpensForStreaming) {
  for (const char* name : effect_files) {
    const LSOUND sound = LunaSound::CreateFromFile(name);
    EXPECT_NE(sound, INVALID_HANDLE) << name;
    LunaSound::Release(sound);
  }
  const LSOUND music = LunaSound::CreateFromFileForStream(music_file);
  EXPECT_NE(music, INVALID_HANDLE);
  LunaSound::Release(music);
}

// How long each sound may last: the march steps fit between the convoy's
// steps, the graze tick repeats every few frames, the explosion is long and
// the theme outlasts a whole crossing of the saucer (235 frames).
struct SoundLength {
  const char* name;
  double min_seconds;
  double max_seconds;
};

// Also the list the format test walks, so a new sound is checked there once it has a row here.
const SoundLength sound_lengths[] = {
    {"walk_1.wav", 0.05, 0.15}, {"walk_2.wav", 0.05, 0.15},    {"walk_3.wav", 0.05, 0.15},
    {"walk_4.wav", 0.05, 0.15}, {"walk_5.wav", 0.05, 0.15},    {"walk_6.wav", 0.05, 0.15},
    {"walk_7.wav", 0.05, 0.15}, {"myshot.wav", 0.05, 0.4},     {"enemyhit.wav", 0.1, 0.8},
    {"graze.wav", 0.005, 0.06}, {"myshiphit.wav", 1.0, 3.0},   {"bonus_hit.wav", 0.2, 1.5},
    {"start.wav", 0.2, 2.0},    {"bonus_ship.wav", 4.0, 10.0},
};

TEST(AssetSounds, AllAre16BitMonoPcmAtOneRateWithHeadroomAndFittingLengths) {
  const Wav first = load_wav(committed_assets / "sound" / sound_lengths[0].name);
  // The first file sets the rate the others are compared with; if it did not parse, its rate is 0
  // and this fails.
  EXPECT_TRUE(first.rate == 22050 || first.rate == 44100) << first.rate;
  for (const SoundLength& s : sound_lengths) {
    SCOPED_TRACE(s.name);
    const Wav wav = load_wav(committed_assets / "sound" / s.name);
    ASSERT_TRUE(wav.parsed);
    // Format tag 1 is uncompressed PCM.
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, first.rate);
    EXPECT_GE(wav.seconds(), s.min_seconds);
    EXPECT_LE(wav.seconds(), s.max_seconds);
    const int peak = peak_of(wav.samples, 0, wav.samples.size());
    // Between -12 dBFS (audible next to the rest) and -2 dBFS (no clipping
    // once a few sounds play together).
    EXPECT_GE(peak, 8231);
    // Decibels turn into sample values as 32768 * 10^(dB / 20): -2 gives about 26029 and -12 about
    // 8231.
    EXPECT_LE(peak, 26029);
  }
}

TEST(AssetSounds, ThemeSoundsThroughACrossingAndFadesOutAtItsEnd) {
  const Wav wav = load_wav(committed_assets / "sound" / music_file);
  ASSERT_TRUE(wav.parsed);
  const int peak = peak_of(wav.samples, 0, wav.samples.size());
  const size_t quarter = wav.rate / 4;
  // 235 frames at 60 a second, in samples; multiplying first keeps the fraction until the end. At
  // 22050 Hz this is 86362, a little over 3.9 seconds.
  const size_t crossing = static_cast<size_t>(wav.rate) * 235 / 60;
  // Steps through whole quarter seconds and leaves the remainder out: at 22050 Hz, 15 windows of
  // 5512 samples fit into 86362.
  for (size_t at = 0; at + quarter <= crossing; at += quarter) {
    // Each window must reach a third of the theme's own peak: with a peak of 15000 that is 5000,
    // and the tail below must stay under 1500.
    EXPECT_GE(peak_of(wav.samples, at, at + quarter), peak / 3) << "gap at sample " << at;
  }
  const size_t tail = wav.rate / 10;
  // Fatal, because size() - tail is unsigned and would wrap round for a shorter sound.
  ASSERT_GT(wav.samples.size(), tail);
  EXPECT_LT(peak_of(wav.samples, wav.samples.size() - tail, wav.samples.size()), peak / 10);
}

}  // namespace
