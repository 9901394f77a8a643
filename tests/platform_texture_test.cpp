// Texture loading: where names may lead, and files that cannot be used.
#include "platform_fixture.h"

using TextureTest = PlatformTest;

// Names with a folder in them load, but a step up is refused even where the path would end inside
// the folder again: sub/../ok.png leads to a file that exists and still gives -1.
TEST_F(TextureTest, NamesAreJoinedInsideTheTextureFolderOnly) {
  write_texture("ok.png", {0xFFFFFFFF}, 1, 1);
  write_texture("sub/deeper.png", {0xFFFFFFFF}, 1, 1);
  write_texture("..dots.png", {0xFFFFFFFF}, 1, 1);
  // A real file just outside the texture folder, reachable by climbing out.
  png_writer::write_file(root_ + "/outside.png", png_writer::encode({0xFFFFFFFF}, 1, 1));
  struct Case {
    std::string name;
    bool loads;
  };
  const Case cases[] = {
      {"ok.png", true},
      {"sub/deeper.png", true},
      {"..dots.png", true},  // dots in a name are not a step up
      {"../outside.png", false},
      {"sub/../ok.png", false},
      {"sub/../../outside.png", false},
      {"..\\outside.png", false},
      {"..", false},
      {root_ + "/texture/ok.png", false},  // absolute names are refused
      {"/etc/passwd", false},
      {"", false},
      {"missing.png", false},
  };
  for (const Case& c : cases) {
    const LTEXTURE texture = LunaTexture::CreateFromFile(c.name.c_str(), FORMAT_TEXTURE_ALPHA, KEY);
    EXPECT_EQ(texture != -1, c.loads) << "name \"" << c.name << "\"";
    // Refused names pass -1 here, which Release has to ignore.
    LunaTexture::Release(texture);
  }
  // Kept out of the table because its names are std::string, which can't be built from a null
  // pointer.
  EXPECT_EQ(LunaTexture::CreateFromFile(nullptr, FORMAT_TEXTURE_ALPHA, KEY), -1);
}

// The damaged files go from no bytes at all, through bytes that are no PNG, to a valid PNG cut
// short. Each must give -1 and leave the loader able to read the next file.
TEST_F(TextureTest, UnreadableFilesGiveNoTexture) {
  const std::vector<uint8_t> good = png_writer::encode(std::vector<uint32_t>(64, 0xFF123456), 8, 8);
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty.png", {}},
      {"garbage.png", std::vector<uint8_t>(300, 0x5A)},
      {"truncated.png", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"signature_only.png", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
  };
  for (const Case& c : cases) {
    write_raw(c.name, c.bytes);
    EXPECT_EQ(LunaTexture::CreateFromFile(c.name.c_str(), FORMAT_TEXTURE_ALPHA, KEY), -1) << c.name;
  }
  // The layer still works after the failures.
  write_raw("good.png", good);
  // These are the bytes the two cut files were taken from, so their failures came from the cut.
  EXPECT_NE(LunaTexture::CreateFromFile("good.png", FORMAT_TEXTURE_ALPHA, KEY), -1);
}

TEST_F(TextureTest, GameTexturesLoadFromTheFolderBesideTheProgram) {
  Luna::Init();  // back to the program's own folder
  const LTEXTURE texture = LunaTexture::CreateFromFile("myship01.png", FORMAT_TEXTURE_ALPHA, KEY);
  EXPECT_NE(texture, -1);
}

// Releasing a handle twice, or one that was never given, must not free
// anything still in use: a texture and a batch kept alive draw as before.
TEST_F(TextureTest, ReleasingTwiceOrReleasingNothingIsHarmless) {
  // Made before any release, so that a release which freed the wrong thing would show in the
  // drawing at the end.
  const LTEXTURE kept_texture = load("red.png", {0xFFFF0000}, 1, 1);
  const LSPRITE kept = batch_with(kept_texture);
  const LTEXTURE texture = load("white.png", {0xFFFFFFFF}, 1, 1);
  const LSPRITE sprite = batch_with(texture);
  // The batch still has this texture attached when it is released; the batch itself goes
  // afterwards.
  LunaTexture::Release(texture);
  LunaTexture::Release(texture);
  LunaTexture::Release(-1);
  LunaTexture::Release(12345);
  LunaSprite::Release(sprite);
  LunaSprite::Release(sprite);
  LunaSprite::Release(-1);
  LunaSprite::Release(12345);
  // A new texture never takes the released handle over.
  EXPECT_NE(load("other.png", {0xFFFFFFFF}, 1, 1), texture);

  LunaSprite::ResetBuffer(kept);
  LUNARECT dst = rect(0, 0, 8, 8);
  LUNARECT src = rect(0, 0, 1, 1);
  LunaSprite::DrawSquare(kept, &dst, 0.0f, &src, 0xFFFFFFFF, 1);
  LunaSprite::UpdateBuffer(kept);
  render({kept});
  // The one red texel is stretched over pixels 0 to 8 each way, so (4,4) lies inside the quad and
  // (12,12) outside it, where the background must remain.
  EXPECT_TRUE(near_color(pixel(4, 4), 0xFFFF0000));
  EXPECT_TRUE(near_color(pixel(12, 12), BACKGROUND));
}

TEST_F(TextureTest, InvalidBatchHandlesAreIgnoredByEveryCall) {
  // Recording is on so that the empty lists below show the calls were ignored, not merely
  // unrecorded.
  LunaTest::RecordQuads(true);
  const LSPRITE released = LunaSprite::Create(60, PRIMITIVE_SCREEN_TEXTURED, false);
  LunaSprite::Release(released);
  LUNARECT dst{0, 0, 8, 8};
  LUNARECT src{0, 0, 1, 1};
  Luna3D::Refresh(nullptr);
  // Three kinds of bad handle: the failure value, one that was valid until its release, and one
  // never given out.
  for (LSPRITE sprite : {LSPRITE{-1}, released, LSPRITE{999}}) {
    LunaSprite::AttatchTexture(sprite, 0, -1);
    LunaSprite::ResetBuffer(sprite);
    LunaSprite::DrawSquare(sprite, &dst, 0, &src, 0xFFFFFFFF, 1);
    LunaSprite::DrawSquareRotate(sprite, &dst, 0, &src, 0xFFFFFFFF, 100, 1);
    LunaSprite::DrawSquareRotateXYZ(sprite, &dst, 0, &src, 0xFFFFFFFF, 1, 2, 3, 1);
    LunaSprite::UpdateBuffer(sprite);
    LunaSprite::Rendering(sprite);
    EXPECT_TRUE(LunaTest::QueuedQuads(sprite).empty());
  }
  EXPECT_EQ(LunaTest::DrawCallsThisFrame(), 0);
}

// The arguments are nearly all different numbers, so a value stored in the wrong field shows:
// dst.h must be 4, src.x 5 and z 9.
TEST_F(TextureTest, RecordingKeepsEveryCallWithItsArgumentsUntilTheReset) {
  const LSPRITE sprite = batch_with(-1, 6);
  LunaTest::RecordQuads(true);
  LUNARECT dst{1, 2, 3, 4};
  LUNARECT src{5, 6, 7, 8};
  LunaSprite::DrawSquare(sprite, &dst, 9, &src, 0x11223344, 1);
  LunaSprite::DrawSquareRotate(sprite, &dst, 10, &src, 0x55667788, 4096, 1);
  LunaSprite::DrawSquareRotateXYZ(sprite, &dst, 11, &src, 0x99AABBCC, 1, 2, 3, 1);
  const auto& quads = LunaTest::QueuedQuads(sprite);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].call, LunaTest::QuadRecord::SQUARE);
  EXPECT_EQ(quads[0].dst.h, 4.0f);
  EXPECT_EQ(quads[0].src.x, 5.0f);
  EXPECT_EQ(quads[0].z, 9.0f);
  EXPECT_EQ(quads[0].color, 0x11223344u);
  EXPECT_EQ(quads[1].call, LunaTest::QuadRecord::ROTATE);
  // The single angle of DrawSquareRotate is kept as angle_z; 4096 is the angle passed above.
  EXPECT_EQ(quads[1].angle_z, 4096u);
  EXPECT_EQ(quads[2].call, LunaTest::QuadRecord::ROTATE_XYZ);
  EXPECT_EQ(quads[2].angle_x, 1u);
  EXPECT_EQ(quads[2].angle_y, 2u);
  EXPECT_EQ(quads[2].angle_z, 3u);
  LunaSprite::UpdateBuffer(sprite);
  // UpdateBuffer leaves the records in place, so a test can read them after the batch is finished;
  // ResetBuffer is what empties them.
  EXPECT_EQ(LunaTest::QueuedQuads(sprite).size(), 3u);
  LunaSprite::ResetBuffer(sprite);
  EXPECT_TRUE(LunaTest::QueuedQuads(sprite).empty());
}
