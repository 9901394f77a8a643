// The layer's own checks of data files before any decoder sees them: whole
// file reads that never block, the PNG structure check and its decoding,
// and the WAV parser with the canonical file it hands the mixer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/data_file.h"
#include "platform/data/png_check.h"
#include "platform/data/png_decode.h"
#include "platform/data/wav_parse.h"
#include "png_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- Whole-file reads ------------------------------------------------------

class DataFileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/velquor-datafile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  // Runs even when SetUp stopped early; folder is then empty and rm -rf has nothing to remove. The
  // device entry is a symbolic link, so rm takes away the link and leaves /dev/zero alone.
  void TearDown() override { std::system(("rm -rf " + folder).c_str()); }

  std::string folder;
};

// Each path goes through both readers with the same budget of 4096 bytes, and both must agree on
// whether it is readable and why not.
TEST_F(DataFileRead, ReadsARegularFileWholeAndRefusesEverythingElseWithoutWaiting) {
  const std::string regular = folder + "/regular";
  std::ofstream(regular, std::ios::binary) << "twelve bytes";
  const std::string pipe = folder + "/pipe";
  // Nothing ever opens this pipe for writing. A plain blocking open for reading would wait
  // forever, so a reader that lost its check would hang here instead of failing an expectation.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = folder + "/device";
  // /dev/zero never reaches an end and is found through a link, so the reader has to judge what
  // the link leads to, not the link itself.
  ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
  const std::string too_large = folder + "/too_large";
  // Sparse: as large as the budget plus one byte, costing no disk.
  ASSERT_EQ(truncate((std::ofstream(too_large), too_large).c_str(), 4097), 0);
  // The reason is a fragment looked for in the reader's message. The empty one of the readable
  // file is found in any string, so that case puts no demand on the message.
  struct Case {
    std::string path;
    bool read;
    const char* reason;
  };
  const Case cases[] = {
      {regular, true, ""},          {pipe, false, "pipe"},
      {device, false, "device"},    {folder, false, "folder"},
      {too_large, false, "larger"}, {folder + "/missing", false, "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts with three stale bytes so that a refusal has something to clear: a refused file must
    // leave 0 bytes, and a good one exactly its 12 with nothing left in front.
    std::vector<unsigned char> bytes{1, 2, 3};
    std::string reason;
    EXPECT_EQ(luna_internal::read_data_file(c.path, 4096, bytes, reason), c.read);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(bytes.size(), c.read ? 12u : 0u);
    // Its start alone: the same checks, five bytes read, the whole size told.
    std::size_t size = 0;
    reason.clear();
    // The arguments after the path are the budget for the whole file, then how much of it to read.
    // The 4097-byte file is refused here too, although five bytes would fit easily.
    EXPECT_EQ(luna_internal::read_data_file_start(c.path, 4096, 5, bytes, size, reason), c.read);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    const std::vector<unsigned char> start = {'t', 'w', 'e', 'l', 'v'};
    EXPECT_EQ(bytes, c.read ? start : std::vector<unsigned char>());
    if (c.read) {
      EXPECT_EQ(size, 12u);
    }
  }
}

// ---- PNG structure ---------------------------------------------------------

Bytes header_chunk(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour_type) {
  // Thirteen bytes: width and height at four each, then depth, colour type, and zeros for
  // compression, filter and interlace. Nothing is validated, which lets the tests build headers
  // with width 0 or colour type 5.
  Bytes header;
  png_writer::put32(header, width);
  png_writer::put32(header, height);
  header.insert(header.end(), {depth, colour_type, 0, 0, 0});
  return header;
}

// A PNG of the given chunks after the signature.
struct ChunkSpec {
  const char* type;
  Bytes data;
};

// Writes the chunks in exactly the order given and adds none of its own. A test must supply IHDR
// and IEND itself, and can leave them out or misplace them to build a broken file.
Bytes png_of(const std::vector<ChunkSpec>& chunks) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const ChunkSpec& c : chunks) png_writer::chunk(out, c.type, c.data);
  return out;
}

// Turns the result round for the tests: null means the picture passed, anything else is the reason
// for refusing it. Default limits apply unless a test passes its own.
const char* check(const Bytes& png, luna_internal::PngLimits limits = {}) {
  luna_internal::PngHeader header;
  const char* reason = nullptr;
  return luna_internal::check_png(png.data(), png.size(), limits, header, reason) ? nullptr
                                                                                  : reason;
}

TEST(PngCheck, TheGamesOwnKindOfPictureAndItsEveryDamageTellApart) {
  const Bytes good = png_writer::encode(std::vector<uint32_t>(4, 0xFF102030u), 2, 2);
  // Two rows of nine bytes: one filter byte, then two RGBA texels of four bytes each.
  const Bytes pixels = png_writer::zlib_stored(Bytes(2 * 9, 0));
  ASSERT_EQ(check(good), nullptr);
  auto flipped = [&](std::size_t at) {
    Bytes damaged = good;
    // The signature takes bytes 0 to 7 and the header's data bytes 16 to 28. Flipping byte 20
    // turns the height from 2 into 0x01000002, yet the expected reason is the CRC: the checksum
    // has to be tested before the size is believed.
    damaged[at] ^= 0x01;
    return damaged;
  };
  // The end chunk has no data and takes 12 bytes: length, name and CRC. Cutting 12 removes just
  // that chunk, while cutting 20 also takes eight bytes of the picture data chunk, which then
  // claims more than is there.
  auto cut = [&](std::size_t length) { return Bytes(good.begin(), good.begin() + length); };
  auto with_length = [&](uint32_t length) {
    Bytes damaged = good;
    // The header chunk fills bytes 8 to 32, so the second chunk's length sits at 33 to 36, highest
    // byte first. A PNG's CRC does not cover the length, so only the bounds check can catch this
    // change.
    for (int k = 0; k < 4; ++k) damaged[33 + k] = static_cast<uint8_t>(length >> (24 - 8 * k));
    return damaged;
  };
  struct Case {
    const char* what;
    Bytes png;
    const char* reason;
  };
  // Most rows break one rule and keep the rest sound, so that the expected reason is the first one
  // met. The last two separate the limits: 16385 by 1 fails on its side alone, while 16384 by
  // 16384 has allowed sides but too many texels.
  const Case cases[] = {
      {"empty", {}, "not a PNG"},
      {"signature only", cut(8), "past the end"},
      {"a GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "not a PNG"},
      {"header bit flipped", flipped(20), "CRC"},
      {"picture data bit flipped", flipped(45), "CRC"},
      {"cut inside the picture data", cut(good.size() - 20), "past the end"},
      {"cut before the end chunk", cut(good.size() - 12), "before its end chunk"},
      {"second chunk runs past the end", with_length(1000), "past the end"},
      {"second chunk longer than any chunk", with_length(0x80000000u), "past the end"},
      {"header not first", png_of({{"IDAT", pixels}, {"IEND", {}}}), "begin with a PNG header"},
      {"short header", png_of({{"IHDR", Bytes(12, 1)}, {"IEND", {}}}), "begin with a PNG header"},
      {"no picture data", png_of({{"IHDR", header_chunk(2, 2, 8, 6)}, {"IEND", {}}}),
       "no picture data"},
      {"second header",
       png_of({{"IHDR", header_chunk(2, 2, 8, 6)}, {"IHDR", header_chunk(2, 2, 8, 6)}}),
       "second header"},
      {"zero width", png_of({{"IHDR", header_chunk(0, 2, 8, 6)}, {"IDAT", pixels}, {"IEND", {}}}),
       "impossible size"},
      {"16-bit palette",
       png_of({{"IHDR", header_chunk(2, 2, 16, 3)}, {"IDAT", pixels}, {"IEND", {}}}),
       "colour format"},
      {"colour type 5",
       png_of({{"IHDR", header_chunk(2, 2, 8, 5)}, {"IDAT", pixels}, {"IEND", {}}}),
       "colour format"},
      {"chunk name with a digit",
       png_of({{"IHDR", header_chunk(2, 2, 8, 6)}, {"tE5t", {}}, {"IDAT", pixels}, {"IEND", {}}}),
       "not a name"},
      {"wider than the renderer",
       png_of({{"IHDR", header_chunk(16385, 1, 8, 6)}, {"IDAT", pixels}, {"IEND", {}}}),
       "larger than the renderer"},
      {"more texels than a texture",
       png_of({{"IHDR", header_chunk(16384, 16384, 8, 6)}, {"IDAT", pixels}, {"IEND", {}}}),
       "more texels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const char* reason = check(c.png);
    // Has to stop the test on null, since strstr on the next line would read through it.
    ASSERT_NE(reason, nullptr);
    EXPECT_NE(std::strstr(reason, c.reason), nullptr) << reason;
  }
}

TEST(PngCheck, APictureAtTheLimitsPassesAndOneTexelMoreDoesNot) {
  // One byte of picture data is far too little for any size below. It still passes because the
  // check looks at chunks and header and leaves the inflated length to the decoder.
  const Bytes pixels = png_writer::zlib_stored(Bytes(1, 0));
  // At most 64 texels, and at most 32 on a side. 32 by 2 meets both exactly, 33 by 1 breaks only
  // the side, and 13 by 5 makes 65 texels and breaks only the count.
  const luna_internal::PngLimits limits{64, 32};
  auto sized = [&](uint32_t width, uint32_t height) {
    return png_of({{"IHDR", header_chunk(width, height, 8, 6)}, {"IDAT", pixels}, {"IEND", {}}});
  };
  EXPECT_EQ(check(sized(32, 2), limits), nullptr);
  EXPECT_NE(check(sized(33, 1), limits), nullptr);
  EXPECT_NE(check(sized(13, 5), limits), nullptr);
}

// ---- PNG decoding ----------------------------------------------------------

// Every colour format decodes to the ARGB the game has always been given.
TEST(PngDecode, EveryColourFormatGivesTheSameArgbTexels) {
  const Bytes palette = {0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0};
  struct Case {
    const char* what;
    std::vector<ChunkSpec> extra;
    uint8_t depth;
    uint8_t colour_type;
    Bytes row;  // one row of two texels, after its filter byte
    uint32_t first;
    uint32_t second;
  };
  // Expected texels are 0xAARRGGBB. The 1-bit row 0x40 is binary 01000000: first texel 0, black,
  // second texel 1, stretched to full white. The tRNS chunk with one byte covers palette entry 0
  // only, so entry 1 stays opaque. For RGB it holds 16-bit samples, and 0,1,0,2,0,3 names the
  // colour (1, 2, 3).
  const Case cases[] = {
      {"RGBA 8", {}, 8, 6, {1, 2, 3, 4, 5, 6, 7, 8}, 0x04010203u, 0x08050607u},
      {"RGB 8", {}, 8, 2, {1, 2, 3, 5, 6, 7}, 0xFF010203u, 0xFF050607u},
      {"RGB 16 keeps high bytes",
       {},
       16,
       2,
       {1, 9, 2, 9, 3, 9, 5, 9, 6, 9, 7, 9},
       0xFF010203u,
       0xFF050607u},
      {"grey 8", {}, 8, 0, {0x40, 0x80}, 0xFF404040u, 0xFF808080u},
      {"grey and alpha 8", {}, 8, 4, {0x40, 0x11, 0x80, 0x22}, 0x11404040u, 0x22808080u},
      {"grey 1 bit", {}, 1, 0, {0x40}, 0xFF000000u, 0xFFFFFFFFu},
      {"palette with transparency",
       {{"PLTE", palette}, {"tRNS", Bytes{0x00}}},
       8,
       3,
       {0, 1},
       0x00102030u,
       0xFFA0B0C0u},
      {"RGB with a transparent colour",
       {{"tRNS", Bytes{0, 1, 0, 2, 0, 3}}},
       8,
       2,
       {1, 2, 3, 5, 6, 7},
       0x00010203u,
       0xFF050607u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The leading 0 is the row's filter type, none, so the bytes after it are the samples
    // themselves.
    Bytes raw = {0};
    raw.insert(raw.end(), c.row.begin(), c.row.end());
    std::vector<ChunkSpec> chunks = {{"IHDR", header_chunk(2, 1, c.depth, c.colour_type)}};
    // Palette and transparency must stand before the picture data they apply to, hence between
    // IHDR and IDAT.
    chunks.insert(chunks.end(), c.extra.begin(), c.extra.end());
    chunks.push_back({"IDAT", png_writer::zlib_stored(raw)});
    chunks.push_back({"IEND", {}});
    const Bytes png = png_of(chunks);
    luna_internal::PngHeader header;
    const char* damage = nullptr;
    // Must come before decoding: it fills the header that decode_png is given.
    ASSERT_TRUE(luna_internal::check_png(png.data(), png.size(), {}, header, damage)) << damage;
    luna_internal::Picture picture;
    std::string reason;
    ASSERT_TRUE(luna_internal::decode_png(png.data(), png.size(), header, picture, reason))
        << reason;
    ASSERT_EQ(picture.argb.size(), 2u);
    EXPECT_EQ(picture.argb[0], c.first);
    EXPECT_EQ(picture.argb[1], c.second);
  }
}

TEST(PngDecode, PictureDataThatDoesNotInflateIsRefusedAndLeavesNoTexels) {
  // Sound structure, CRCs all right, but the compressed data is noise.
  const Bytes png = png_of({{"IHDR", header_chunk(4, 4, 8, 6)},
                            {"IDAT", Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0x00, 0x13}},
                            {"IEND", {}}});
  luna_internal::PngHeader header;
  const char* damage = nullptr;
  ASSERT_TRUE(luna_internal::check_png(png.data(), png.size(), {}, header, damage));
  luna_internal::Picture picture;
  std::string reason;
  // 78 9C is a valid zlib header, so the failure comes later. The low three bits of the following
  // 0xFF announce a last block of type 3, which deflate reserves, and inflating stops there.
  EXPECT_FALSE(luna_internal::decode_png(png.data(), png.size(), header, picture, reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(picture.argb.empty());
}

// ---- WAV parsing -----------------------------------------------------------

void put16(Bytes& out, uint32_t v) {
  // Low byte first, as RIFF wants, unlike the PNG numbers above. Bits above the sixteenth are
  // dropped, which put32le relies on masking and shifting for itself.
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8 & 0xFF));
}
void put32le(Bytes& out, uint32_t v) {
  // Low half first: 22050 is 0x5622 and comes out as 22 56 00 00.
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

Bytes riff_chunk(const char* id, const Bytes& data, bool pad = true) {
  Bytes out(id, id + 4);
  // The size counts the data alone. The pad byte after odd data is not included, so a parser has
  // to add it when it steps to the next chunk.
  put32le(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (pad && data.size() % 2 != 0) out.push_back(0);
  return out;
}

Bytes format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes f;
  put16(f, tag);
  put16(f, channels);
  put32le(f, rate);
  // Bytes per second, then bytes per frame, both derived from the other fields: 22050 Hz, 2
  // channels and 16 bits give 88200 and 4. With zero channels both become 0.
  put32le(f, rate * channels * bits / 8);
  put16(f, static_cast<uint16_t>(channels * bits / 8));
  put16(f, bits);
  return f;
}

Bytes wav_of(const std::vector<Bytes>& chunks) {
  // WAVE counts towards the RIFF size, so it goes into the body. The first chunk of every file
  // built here therefore starts at byte 12.
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return riff_chunk("RIFF", body);
}

const Bytes kFormat = riff_chunk("fmt ", format(1, 2, 22050, 16));
// Eight bytes are two whole frames in kFormat, where a stereo 16-bit frame takes four. The plain
// file of these two chunks has 12 + 24 + 16 = 52 bytes, with its samples at 44.
const Bytes kSamples = riff_chunk("data", {1, 2, 3, 4, 5, 6, 7, 8});

TEST(WavParse, OnlyPlainPcmWithItsSamplesInsideTheFileIsTaken) {
  struct Case {
    const char* what;
    Bytes wav;
    const char* reason;  // null: taken
  };
  Bytes cut = wav_of({kFormat, kSamples});
  // The sizes written in the file stay as they were, so the data chunk now claims one byte more
  // than the file holds.
  cut.resize(cut.size() - 1);
  Bytes smpl(36, 0);
  smpl[28] = 0x01;  // sixteen million loops claimed in a chunk of none
  // The data chunk of three bytes is present and sound but holds no complete four-byte frame, so
  // it counts as having no samples. Padding after the three-byte LIST chunk has to be skipped, or
  // the format chunk would be looked for one byte early.
  const Case cases[] = {
      {"plain", wav_of({kFormat, kSamples}), nullptr},
      {"odd-length chunk before, padded",
       wav_of({riff_chunk("LIST", {'I', 'N', 'F'}), kFormat, kSamples}), nullptr},
      {"sampler chunk claiming loops", wav_of({kFormat, riff_chunk("smpl", smpl), kSamples}),
       nullptr},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAV"},
      {"zero channels", wav_of({riff_chunk("fmt ", format(1, 0, 22050, 16)), kSamples}),
       "channels"},
      {"three channels", wav_of({riff_chunk("fmt ", format(1, 3, 22050, 16)), kSamples}),
       "channels"},
      {"256 channels", wav_of({riff_chunk("fmt ", format(1, 256, 22050, 16)), kSamples}),
       "channels"},
      {"24 bits", wav_of({riff_chunk("fmt ", format(1, 2, 22050, 24)), kSamples}), "bits"},
      {"float", wav_of({riff_chunk("fmt ", format(3, 2, 22050, 16)), kSamples}), "PCM"},
      {"rate 0", wav_of({riff_chunk("fmt ", format(1, 2, 0, 16)), kSamples}), "rate"},
      {"rate a million", wav_of({riff_chunk("fmt ", format(1, 2, 1000000, 16)), kSamples}), "rate"},
      {"format chunk short", wav_of({riff_chunk("fmt ", Bytes(14, 1)), kSamples}), "too short"},
      {"samples before format", wav_of({kSamples, kFormat}), "before their format"},
      {"no data chunk", wav_of({kFormat}), "no data chunk"},
      {"no format chunk", wav_of({riff_chunk("LIST", {})}), "no format chunk"},
      {"less than a frame", wav_of({kFormat, riff_chunk("data", {1, 2, 3})}), "no samples"},
      {"data cut short", cut, "past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    luna_internal::WavSound sound;
    const char* reason = nullptr;
    const bool taken = luna_internal::parse_wav(c.wav.data(), c.wav.size(), sound, reason);
    // Its header alone, read whole, gets the same answer for the same reason.
    luna_internal::WavFormat format;
    const char* header_reason = nullptr;
    // The same size is passed twice, as the amount read and as the size of the whole file, so this
    // parser sees everything parse_wav saw.
    EXPECT_EQ(luna_internal::parse_wav_start(c.wav.data(), c.wav.size(), c.wav.size(), format,
                                             header_reason),
              taken);
    // EXPECT_STREQ accepts two null pointers as equal, which covers the sounds that are taken and
    // have no reason.
    EXPECT_STREQ(header_reason, reason);
    if (c.reason == nullptr) {
      EXPECT_TRUE(taken) << reason;
      // A sound that is taken has no expected reason, and strstr below must not be given a null.
      continue;
    }
    ASSERT_FALSE(taken);
    EXPECT_NE(std::strstr(reason, c.reason), nullptr) << reason;
  }
}

// The mixer's format is read from the first bytes of each sound: they must
// reach to the samples, and give the format the whole file has.
TEST(WavParse, AHeaderReadUpToTheSamplesGivesTheWholeFilesFormat) {
  // An odd length, so the chunk takes 8 + 301 + 1 = 310 bytes. In the second file this pushes the
  // samples out to byte 366, well past the usual 44.
  const Bytes long_note = riff_chunk("LIST", Bytes(301, 'n'));
  const Bytes wavs[] = {
      wav_of({riff_chunk("fmt ", format(1, 1, 11025, 8)), kSamples}),
      wav_of({long_note, kFormat, riff_chunk("junk", {1, 2, 3}), kSamples}),
      wav_of({kFormat, riff_chunk("smpl", Bytes(35, 0)), kSamples}),
  };
  for (const Bytes& wav : wavs) {
    luna_internal::WavSound sound;
    const char* reason = nullptr;
    ASSERT_TRUE(luna_internal::parse_wav(wav.data(), wav.size(), sound, reason)) << reason;
    // The parser's sample pointer points into the wav buffer itself, so the difference is the
    // offset of the first sample, 44 in the first file.
    const auto samples_at = static_cast<std::size_t>(sound.samples - wav.data());
    luna_internal::WavFormat format;
    // Given only the bytes before the samples, but the size of the whole file, against which the
    // data chunk's claim is measured.
    ASSERT_TRUE(luna_internal::parse_wav_start(wav.data(), samples_at, wav.size(), format, reason))
        << reason;
    EXPECT_EQ(format.channels, sound.format.channels);
    EXPECT_EQ(format.rate, sound.format.rate);
    EXPECT_EQ(format.bits, sound.format.bits);
    // One byte short of the data chunk's header: no answer rather than a guess.
    EXPECT_FALSE(
        luna_internal::parse_wav_start(wav.data(), samples_at - 1, wav.size(), format, reason));
    EXPECT_NE(std::strstr(reason, "past the part of it that was read"), nullptr) << reason;
  }
  // The chunks are still measured against the whole file: read up to its
  // samples, a file one byte shorter than its data chunk claims is refused.
  const Bytes wav = wav_of({kFormat, kSamples});
  // Takes off the eight sample bytes: 52 - 8 = 44, just the part in front of them.
  const std::size_t header = wav.size() - 8;
  luna_internal::WavFormat format;
  const char* reason = nullptr;
  EXPECT_TRUE(luna_internal::parse_wav_start(wav.data(), header, wav.size(), format, reason));
  // The data chunk claims bytes 44 to 51, which needs a file of 52. Told that the file has 51, the
  // parser must refuse, although the bytes it was handed are the same as in the line above.
  EXPECT_FALSE(luna_internal::parse_wav_start(wav.data(), header, wav.size() - 1, format, reason));
  EXPECT_NE(std::strstr(reason, "past the end"), nullptr) << reason;
}

TEST(WavParse, ADamagedExtraChunkIsLeftOutAndNamedAWholeOneSilently) {
  Bytes many_loops(36, 0);
  // The loop count fills bytes 28 to 31, low byte first. Setting the highest makes it 0x01000000,
  // or 16777216.
  many_loops[31] = 0x01;  // sixteen million loops claimed in a chunk of none
  // The fixed part of a sampler chunk is 36 bytes and each loop adds 24, so a count of 1 is backed
  // by exactly the data it needs.
  Bytes one_loop(36 + 24, 0);
  one_loop[28] = 1;
  Bytes sampler_data_past(36, 0);
  sampler_data_past[32] = 4;  // four bytes of sampler data that are not there
  // The list type INFO, then one entry: the name INAM, a length of 4 and its four bytes of text,
  // 16 bytes in all. Cut to ten bytes, the list ends halfway through that length.
  const Bytes info = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 4, 0, 0, 0, 'a', 'b', 'c', 0};
  Bytes info_past = info;
  // The entry's text starts at byte 12, so a length of 5 ends at 17 in a list of 16.
  info_past[8] = 5;  // the name runs one byte past the list
  const struct {
    const char* what;
    Bytes chunk;
    const char* left_out;  // null: nothing said
  } cases[] = {
      {"sampler, no loops", riff_chunk("smpl", Bytes(36, 0)), nullptr},
      {"sampler, one loop held", riff_chunk("smpl", one_loop), nullptr},
      {"sampler, loops claimed", riff_chunk("smpl", many_loops), "smpl chunk claims"},
      {"sampler, data claimed", riff_chunk("smpl", sampler_data_past), "smpl chunk claims"},
      {"sampler, too short", riff_chunk("smpl", Bytes(35, 0)), "smpl chunk is too short"},
      {"list with a name", riff_chunk("LIST", info), nullptr},
      {"list of three bytes", riff_chunk("LIST", {'I', 'N', 'F'}), "LIST chunk is too short"},
      {"list entry past its end", riff_chunk("LIST", info_past), "runs past the chunk"},
      {"list entry cut short", riff_chunk("LIST", Bytes(info.begin(), info.begin() + 10)),
       "cut short"},
      {"a chunk of no known kind", riff_chunk("junk", {1, 2, 3}), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The chunk under test stands between format and samples. A parser that stepped over it
    // wrongly would miss the data chunk, so the eight sample bytes found below also show that the
    // damage did not spread.
    const Bytes wav = wav_of({kFormat, c.chunk, kSamples});
    luna_internal::WavSound sound;
    const char* reason = nullptr;
    ASSERT_TRUE(luna_internal::parse_wav(wav.data(), wav.size(), sound, reason)) << reason;
    EXPECT_EQ(sound.sample_bytes, 8u);
    if (c.left_out == nullptr) {
      EXPECT_EQ(sound.left_out, nullptr) << sound.left_out;
    } else {
      ASSERT_NE(sound.left_out, nullptr);
      EXPECT_NE(std::strstr(sound.left_out, c.left_out), nullptr) << sound.left_out;
    }
  }
}

TEST(WavParse, TheMixerGetsOnlyAFormatAndTheWholeFramesOfTheSamples) {
  // Three bytes past the two whole stereo 16-bit frames: dropped.
  const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const Bytes wav =
      wav_of({riff_chunk("LIST", {'I', 'N', 'F'}), riff_chunk("fmt ", format(1, 2, 22050, 16)),
              riff_chunk("data", samples), riff_chunk("smpl", Bytes(36, 0))});
  // A copy of its own, because make_canonical_wav rewrites the buffer. It must also be the buffer
  // that was parsed, since the sample pointer in sound leads into it.
  std::vector<unsigned char> canonical(wav.begin(), wav.end());
  luna_internal::WavSound sound;
  const char* reason = nullptr;
  ASSERT_TRUE(luna_internal::parse_wav(canonical.data(), canonical.size(), sound, reason))
      << reason;
  luna_internal::make_canonical_wav(canonical, sound);
  // The pointer has to be moved along with the samples: 12 bytes of RIFF header, 24 of format
  // chunk and 8 of data chunk header put them at 44.
  EXPECT_EQ(sound.samples, canonical.data() + 44);
  // Built up separately from the input: format and data only, with the data cut to 8 of its 11
  // bytes. The RIFF size must shrink to match, to 4 + 24 + 16 = 44, in a file of 52 bytes.
  Bytes expected = riff_chunk("RIFF", [&] {
    Bytes body = {'W', 'A', 'V', 'E'};
    const Bytes f = riff_chunk("fmt ", format(1, 2, 22050, 16));
    const Bytes d = riff_chunk("data", Bytes(samples.begin(), samples.begin() + 8));
    body.insert(body.end(), f.begin(), f.end());
    body.insert(body.end(), d.begin(), d.end());
    return body;
  }());
  EXPECT_EQ(Bytes(canonical.begin(), canonical.end()), expected);
}

}  // namespace
