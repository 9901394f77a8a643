// Blended quads paint from a table of their texels premultiplied by the
// vertex colour once that pays: the pixels must be exactly those of the
// plain blend, before the table is made and after, and the tables must
// follow the texels they were made from.
#include <cstdint>
#include <vector>

#include "platform/video/premultiplied_texels.h"
#include "platform_fixture.h"

namespace {

constexpr int BLOCK = 16;
constexpr uint32_t KEYED = 0xFF00FF00;    // the fixture's colour key
constexpr uint32_t ALPHA_TEST_LIMIT = 8;  // texels this faint are dropped at load

// The texel cases, one a column of blocks: keyed, dropped by the alpha
// test at load, opaque, translucent, faint and nearly opaque.
const std::vector<uint32_t> texel_cases = {0xFF00FF00, 0x05ABCDEF, 0xFFFFFFFF, 0xFF804020,
                                           0x80FF8040, 0x0A123456, 0xFE010203, 0x40FFFFFF};
// The picture under them, one a row of blocks.
const std::vector<uint32_t> destinations = {0xFF000000, 0xFFFFFFFF, 0xFF336699, 0xFFC08040};
// Vertex colours: white, faded as the background overlay, tinted, tinted
// and faded, faint, nearly opaque grey.
const unsigned long colours[] = {0xFFFFFFFF, 0x80FFFFFF, 0xFF80C040,
                                 0xC0408020, 0x0AFFFFFF, 0xFE7F7F7F};

// x * y / 255 rounded to the nearest level.
uint32_t times(uint32_t x, uint32_t y) {
  return (2 * x * y + 255) / 510;
}

uint32_t byte_of(uint32_t argb, int shift) {
  return argb >> shift & 0xFF;
}

// The blend rule itself: texel times colour, then source x alpha +
// destination x (1 - alpha), each product rounded on its own; alpha +
// destination alpha x (1 - alpha).
uint32_t blended(uint32_t texel, uint32_t colour, uint32_t under) {
  const bool keyed = texel == KEYED || byte_of(texel, 24) <= ALPHA_TEST_LIMIT;
  const uint32_t a = keyed ? 0 : times(byte_of(texel, 24), byte_of(colour, 24));
  uint32_t out = (a + times(byte_of(under, 24), 255 - a)) << 24;
  for (int shift : {16, 8, 0}) {
    const uint32_t source = times(byte_of(texel, shift), byte_of(colour, shift));
    out |= (times(source, a) + times(byte_of(under, shift), 255 - a)) << shift;
  }
  return out;
}

// Rows of `side` texels, each texel the case of its column of blocks; one
// row more than the quad samples, so that the first quad paints fewer
// pixels than the texture has texels and draws without a table.
std::vector<uint32_t> case_columns(int rows) {
  std::vector<uint32_t> texels;
  for (int y = 0; y < rows; ++y) {
    for (uint32_t texel : texel_cases) texels.insert(texels.end(), BLOCK, texel);
  }
  return texels;
}

}  // namespace

using PremultipliedTest = PlatformTest;

TEST_F(PremultipliedTest, BlendedPixelsFollowTheRuleBeforeAndAfterTheTableIsMade) {
  const int width = static_cast<int>(texel_cases.size()) * BLOCK;
  const int height = static_cast<int>(destinations.size()) * BLOCK;
  const LTEXTURE cases = load("cases.png", case_columns(height + 1), width, height + 1);
  const LTEXTURE under = load("under.png", destinations, 1, static_cast<int>(destinations.size()));
  ASSERT_NE(cases, -1);
  ASSERT_NE(under, -1);
  const LSPRITE below = batch_with(under);
  const LSPRITE above = batch_with(cases);
  for (unsigned long colour : colours) {
    // Three frames: the first without a table, the rest with one.
    for (int frame = 0; frame < 3; ++frame) {
      LunaSprite::ResetBuffer(below);
      LunaSprite::ResetBuffer(above);
      LUNARECT dst = rect(0, 0, static_cast<float>(width), static_cast<float>(height));
      LUNARECT under_src = rect(0, 0, 1, static_cast<float>(destinations.size()));
      LunaSprite::DrawSquare(below, &dst, 0, &under_src, 0xFFFFFFFF, 1);
      LUNARECT cases_src = rect(0, 0, static_cast<float>(width), static_cast<float>(height));
      LunaSprite::DrawSquare(above, &dst, 0, &cases_src, colour, 1);
      LunaSprite::UpdateBuffer(below);
      LunaSprite::UpdateBuffer(above);
      render({below, above});
      for (size_t row = 0; row < destinations.size(); ++row) {
        for (size_t column = 0; column < texel_cases.size(); ++column) {
          const int x = static_cast<int>(column) * BLOCK + BLOCK / 2;
          const int y = static_cast<int>(row) * BLOCK + BLOCK / 2;
          EXPECT_EQ(pixel(x, y),
                    blended(texel_cases[column], static_cast<uint32_t>(colour), destinations[row]))
              << std::hex << "texel 0x" << texel_cases[column] << ", colour 0x" << colour
              << ", under 0x" << destinations[row] << ", frame " << frame;
        }
      }
    }
  }
}

TEST_F(PremultipliedTest, ATurnedFadedQuadPaintsTheSamePixelsWithItsTable) {
  // Opaque texels (every pixel blends by the colour's alpha alone) and the
  // same with keyed and translucent ones among them.
  constexpr int SIDE = 128;
  std::vector<uint32_t> opaque(SIDE * SIDE);
  for (size_t i = 0; i < opaque.size(); ++i)
    opaque[i] = 0xFF000000 | (static_cast<uint32_t>(i * 2654435761u) >> 8 & 0x00FEFFFF);
  std::vector<uint32_t> mixed = opaque;
  for (size_t i = 0; i < mixed.size(); i += 7) mixed[i] = i % 2 == 0 ? KEY : 0x60FFFFFF & mixed[i];
  const LTEXTURE under = load("under.png", destinations, 2, 2);
  ASSERT_NE(under, -1);
  const LSPRITE below = batch_with(under);
  for (const auto& texels : {opaque, mixed}) {
    const LTEXTURE texture = load("turned.png", texels, SIDE, SIDE);
    ASSERT_NE(texture, -1);
    const LSPRITE above = batch_with(texture);
    std::vector<unsigned long> first;
    for (int frame = 0; frame < 3; ++frame) {
      LunaSprite::ResetBuffer(below);
      LunaSprite::ResetBuffer(above);
      LUNARECT screen = rect(0, 0, 640, 480);
      LUNARECT under_src = rect(0, 0, 2, 2);
      LunaSprite::DrawSquare(below, &screen, 0, &under_src, 0xFFFFFFFF, 1);
      // Fewer pixels than the texture has texels at first (no table),
      // then the same again.
      LUNARECT dst = rect(200, 120, 100, 100);
      LUNARECT src = rect(0, 0, SIDE, SIDE);
      LunaSprite::DrawSquareRotate(above, &dst, 0, &src, 0xB4FFFFFF, 5000, 1);
      LunaSprite::UpdateBuffer(below);
      LunaSprite::UpdateBuffer(above);
      render({below, above});
      if (frame == 0) {
        first = pixels_;
      } else {
        EXPECT_EQ(pixels_, first) << "frame " << frame;
      }
    }
    LunaSprite::Release(above);
    LunaTexture::Release(texture);
  }
}

namespace {

using luna_internal::PremultipliedTexels;

// Fills a table with its colour, and counts the tables made.
struct CountingFill {
  uint32_t colour;
  int* made;
  void operator()(uint32_t* table) const {
    table[0] = colour;
    ++*made;
  }
};

}  // namespace

TEST(PremultipliedTablesTest, ATableIsMadeOnceThePixelsAskedForOutnumberTheTexels) {
  PremultipliedTexels tables;
  const std::vector<uint32_t> texels(100);
  int made = 0;
  const CountingFill fill{0x80FFFFFF, &made};
  EXPECT_EQ(tables.table_for(texels.data(), 10, 10, 0x80FFFFFF, 60, fill), nullptr);
  const uint32_t* table = tables.table_for(texels.data(), 10, 10, 0x80FFFFFF, 40, fill);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0], 0x80FFFFFFu);
  EXPECT_EQ(tables.table_for(texels.data(), 10, 10, 0x80FFFFFF, 1, fill), table);
  EXPECT_EQ(made, 1);
}

TEST(PremultipliedTablesTest, TheColourUsedLongestAgoMakesRoomAndOthersAreKept) {
  PremultipliedTexels tables;
  const std::vector<uint32_t> texels(4);
  int made = 0;
  const uint32_t first_colours[] = {0x10FFFFFF, 0x20FFFFFF, 0x30FFFFFF, 0x40FFFFFF};
  for (uint32_t colour : first_colours)
    ASSERT_NE(tables.table_for(texels.data(), 2, 2, colour, 4, CountingFill{colour, &made}),
              nullptr);
  // The first colour is used again, so the second is the oldest now.
  tables.table_for(texels.data(), 2, 2, 0x10FFFFFF, 4, CountingFill{0x10FFFFFF, &made});
  tables.table_for(texels.data(), 2, 2, 0x50FFFFFF, 4, CountingFill{0x50FFFFFF, &made});
  EXPECT_EQ(made, 5);
  EXPECT_EQ(tables.tables_made(), 4);
  for (uint32_t kept : {0x10FFFFFFu, 0x30FFFFFFu, 0x40FFFFFFu, 0x50FFFFFFu}) {
    const uint32_t* table =
        tables.table_for(texels.data(), 2, 2, kept, 4, CountingFill{kept, &made});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], kept);
  }
  EXPECT_EQ(made, 5);
  tables.table_for(texels.data(), 2, 2, 0x20FFFFFF, 4, CountingFill{0x20FFFFFF, &made});
  EXPECT_EQ(made, 6);
}

TEST(PremultipliedTablesTest, OtherTexelsDropEveryTable) {
  PremultipliedTexels tables;
  const std::vector<uint32_t> texels(4);
  const std::vector<uint32_t> replaced(4);
  int made = 0;
  const CountingFill fill{0x80FFFFFF, &made};
  tables.table_for(texels.data(), 2, 2, 0x80FFFFFF, 4, fill);
  tables.table_for(texels.data(), 2, 2, 0xFFFFFFFF, 4, fill);
  EXPECT_EQ(tables.tables_made(), 2);
  // The pixels asked for under the new texels start again from nothing.
  EXPECT_EQ(tables.table_for(replaced.data(), 2, 2, 0x80FFFFFF, 3, fill), nullptr);
  EXPECT_EQ(tables.tables_made(), 0);
  EXPECT_NE(tables.table_for(replaced.data(), 2, 2, 0x80FFFFFF, 1, fill), nullptr);
  // The same texels read as another shape are other texels too.
  EXPECT_EQ(tables.table_for(replaced.data(), 4, 1, 0x80FFFFFF, 3, fill), nullptr);
  EXPECT_EQ(made, 3);
}
