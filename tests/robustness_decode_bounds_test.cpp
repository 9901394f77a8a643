// Pictures built to cost far more to decode than they hold: compressed
// text chunks that inflate to megabytes each, and picture data that goes
// on inflating long after the last row. The decoder must take what makes
// the picture and nothing more. Each bomb is made here by zlib itself.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/png_check.h"
#include "platform/data/png_decode.h"
#include "png_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One zlib stream of `head` followed by `zeros` zero bytes, deflated as it
// goes, so that a stream of gigabytes never has to be held.
Bytes deflate_then_zeros(const Bytes& head, std::size_t zeros) {
  z_stream z{};
  // Run-length matches only: as small for zeros as the best compression,
  // and fast enough to make a quarter of a gigabyte in a test.
  EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE), Z_OK);
  Bytes out;
  const Bytes block(1u << 20, 0);
  unsigned char buffer[1u << 16];
  auto feed = [&](const unsigned char* in, std::size_t length, int flush) {
    z.next_in = const_cast<unsigned char*>(in);
    z.avail_in = static_cast<uInt>(length);
    do {
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
  };
  feed(head.data(), head.size(), Z_NO_FLUSH);
  for (std::size_t left = zeros; left > 0;) {
    const std::size_t part = std::min(left, block.size());
    feed(block.data(), part, Z_NO_FLUSH);
    left -= part;
  }
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  return out;
}

constexpr int kSide = 16;

std::uint32_t texel_at(int x, int y) {
  return 0xFF000000u | static_cast<std::uint32_t>(x * 16) << 16 |
         static_cast<std::uint32_t>(y * 16) << 8 | 0x40u;
}

// The filtered rows of the test picture (8-bit RGBA, filter none), in the
// order of the passes when interlaced.
Bytes raw_rows(bool interlaced) {
  struct Pass {
    int x0, y0, dx, dy;
  };
  const Pass whole[] = {{0, 0, 1, 1}};
  const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  Bytes raw;
  auto add_pass = [&raw](const Pass& p) {
    for (int y = p.y0; y < kSide; y += p.dy) {
      raw.push_back(0);
      for (int x = p.x0; x < kSide; x += p.dx) {
        const std::uint32_t t = texel_at(x, y);
        raw.insert(raw.end(), {static_cast<uint8_t>(t >> 16), static_cast<uint8_t>(t >> 8),
                               static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 24)});
      }
    }
  };
  if (interlaced) {
    for (const Pass& p : adam7) add_pass(p);
  } else {
    add_pass(whole[0]);
  }
  return raw;
}

Bytes header_of(bool interlaced) {
  Bytes header;
  png_writer::put32(header, kSide);
  png_writer::put32(header, kSide);
  header.insert(header.end(), {8, 6, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
  return header;
}

// A PNG of the test picture with `extra` chunks before its data, and its
// compressed data cut into IDAT chunks of at most 64 KiB.
Bytes picture_file(bool interlaced, const std::vector<std::pair<const char*, Bytes>>& extra,
                   const Bytes& compressed) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png_writer::chunk(out, "IHDR", header_of(interlaced));
  for (const auto& chunk : extra) png_writer::chunk(out, chunk.first, chunk.second);
  constexpr std::size_t kPart = 1u << 16;
  for (std::size_t at = 0; at < compressed.size(); at += kPart) {
    const std::size_t end = std::min(compressed.size(), at + kPart);
    png_writer::chunk(out, "IDAT",
                      Bytes(compressed.begin() + static_cast<long>(at),
                            compressed.begin() + static_cast<long>(end)));
  }
  png_writer::chunk(out, "IEND", {});
  return out;
}

struct Decoded {
  bool ok = false;
  std::string reason;
  luna_internal::Picture picture;
  luna_internal::DecodeCost cost;
  std::size_t budget = 0;
};

Decoded decode(const Bytes& png, std::size_t budget = 0) {
  Decoded d;
  luna_internal::PngHeader header;
  const char* damage = nullptr;
  EXPECT_TRUE(luna_internal::check_png(png.data(), png.size(), {}, header, damage)) << damage;
  d.budget = budget != 0 ? budget : luna_internal::png_decoder_budget(header);
  d.ok = luna_internal::decode_png(png.data(), png.size(), header, d.budget, d.picture, d.reason,
                                   d.cost);
  return d;
}

void expect_test_picture(const Decoded& d) {
  ASSERT_TRUE(d.ok) << d.reason;
  ASSERT_EQ(d.picture.argb.size(), static_cast<std::size_t>(kSide * kSide));
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      ASSERT_EQ(d.picture.argb[static_cast<std::size_t>(y * kSide + x)], texel_at(x, y))
          << x << "," << y;
  }
}

// A text chunk of the given kind whose text inflates to `inflated` bytes.
Bytes compressed_text(const char* kind, const Bytes& text) {
  Bytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  if (std::string(kind) == "iTXt")
    data.insert(data.end(), {1, 0, 0, 0});  // compressed, no tags
  else
    data.push_back(0);  // the method
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

TEST(PictureBomb, CompressedTextAndProfilesAreNeverInflated) {
  // Each chunk would inflate to 8 MiB; 100 of them make a file of under a
  // megabyte that once took hundreds of megabytes to decode.
  const Bytes eight_mib = deflate_then_zeros({}, 8u << 20);
  std::vector<std::pair<const char*, Bytes>> extra;
  for (int i = 0; i < 40; ++i) extra.push_back({"zTXt", compressed_text("zTXt", eight_mib)});
  for (int i = 0; i < 40; ++i) extra.push_back({"iTXt", compressed_text("iTXt", eight_mib)});
  Bytes profile = {'p', 0, 0};
  profile.insert(profile.end(), eight_mib.begin(), eight_mib.end());
  for (int i = 0; i < 20; ++i) extra.push_back({"iCCP", profile});
  const Bytes rows = deflate_then_zeros(raw_rows(false), 0);
  const Bytes png = picture_file(false, extra, rows);
  ASSERT_GT(png.size(), 100 * eight_mib.size());

  const Decoded d = decode(png);
  expect_test_picture(d);
  // The decoder was handed the header, the picture data and the end alone,
  // and held no more than its budget: one inflated text would be 8 MiB.
  EXPECT_LT(d.cost.bytes_read, rows.size() + 256);
  EXPECT_LE(d.cost.decoder_peak, d.budget);
  EXPECT_LT(d.budget, 1u << 20);
}

TEST(PictureBomb, PictureDataPastTheLastRowIsNotInflated) {
  // 128 MiB of zeros in the same compressed stream after the rows: once
  // inflated to its end (a second a gigabyte), now left after the last row.
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
    const Bytes rows = deflate_then_zeros(raw_rows(interlaced), 0);
    const Bytes bomb = deflate_then_zeros(raw_rows(interlaced), 128u << 20);
    const Bytes png = picture_file(interlaced, {}, bomb);
    ASSERT_GT(png.size(), 100u << 10);
    const Decoded d = decode(png);
    expect_test_picture(d);
    // The decoder reads its data 8 KiB at a time: it stopped within the
    // piece that held the last row.
    EXPECT_LT(d.cost.bytes_read, rows.size() + (16u << 10));
    EXPECT_LE(d.cost.decoder_peak, d.budget);
  }
}

TEST(PictureBomb, ADecodingBeyondItsBudgetIsRefusedWithAReason) {
  const Bytes png = picture_file(false, {}, deflate_then_zeros(raw_rows(false), 0));
  const Decoded within = decode(png);
  expect_test_picture(within);
  // Half of what it needed: refused, saying why, with no texels left.
  const Decoded refused = decode(png, within.cost.decoder_peak / 2);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.reason.find("more memory"), std::string::npos) << refused.reason;
  EXPECT_TRUE(refused.picture.argb.empty());
  EXPECT_LE(refused.cost.decoder_peak, within.cost.decoder_peak / 2);
}

}  // namespace
