// The CPU path draws the picture the GPU path draws: single quads of every
// kind and whole frames of the game, drawn by both and compared pixel by
// pixel.
//
// Two kinds of pixel may differ, and only these:
// - Ties: a pixel whose centre falls on the border between two texels (a
//   stretched quad at 7 texels to 4 pixels puts every 7th column there, and
//   the background's 256 to 448 and 480 stretch does the same). Which of the
//   two texels is taken there depends on the last bit of each side's
//   arithmetic, and the OpenGL rasteriser itself goes both ways along one
//   row. The test finds them by drawing on the CPU path four times more with
//   the texel coordinates moved 1/1000 texel one way and the other, across
//   and down: a pixel that changes is on a tie (of a column, a row or both),
//   and there the GPU path's pixel must be one of those drawn (within one
//   level).
// - Blend rounding: a translucent pixel may be one level apart in a channel,
//   as each side rounds its products to 8 bits in its own order.
// Every other pixel must be identical, and no pixel may be further apart.
// One exception, in the heaviest frame only: where several shrunk or turned
// bullet quads stacked on one pixel each sit on a tie, the GPU settles each
// tie by its own rounding, and the mix it ends with need not be one of the
// probes' (each probe moves every quad the same way). A few such pixels in
// the 307200 are allowed there (6 at the time of writing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "flow/gamedirector.h"
#include "heavy_frame.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "png_writer.h"
#include "presentation/titlemanage.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "shell/basicsystem.h"

namespace {

constexpr unsigned long KEY = 0xFF00FF00;
constexpr double TIE_PROBE = 1.0 / 1000;
constexpr int TEXTURE_SIDE = 64;
constexpr int KEYED_COLUMNS = 4;
// The seed every game drawn here starts from, on either path.
constexpr uint64_t GAME_SEED = 20261219;

struct Picture {
  std::vector<unsigned long> pixels;
  int width = 0;
  int height = 0;
};

// Draws one picture through the layer; `scene` draws it and reads it back.
using Scene = std::function<void(Picture&)>;

// Boots on `renderer` ("software" is the CPU path, "opengl" the GPU one),
// draws the scene and shuts down. False when that path cannot start here.
bool draw_on(const std::string& renderer, double across, double down, const Scene& scene,
             Picture& out) {
  LunaTest::BootOptions options;
  options.render_driver = renderer;
  if (!LunaTest::Boot(options)) return false;
  const bool started = Luna::Start();
  if (started) {
    LunaTest::SetPacing(false);
    LunaTest::InjectInput(true);
    LunaTest::ClearInput();
    LunaTest::ShiftSampling(across, down);
    scene(out);
  }
  Luna::End();
  LunaTest::Shutdown();
  return started && !out.pixels.empty();
}

int channel(unsigned long argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}

bool within_one(unsigned long a, unsigned long b) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(channel(a, shift) - channel(b, shift)) > 1) return false;
  }
  return true;
}

bool same_colour(unsigned long a, unsigned long b) {
  return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

struct Verdict {
  long identical = 0;
  long ties = 0;
  long rounded = 0;
  long wrong = 0;
  std::string first_wrong;
};

// `probes` are the CPU path's pictures with the texel coordinates moved.
Verdict compare(const Picture& gpu, const Picture& cpu, const std::vector<Picture>& probes) {
  Verdict v;
  for (std::size_t i = 0; i < gpu.pixels.size(); ++i) {
    const unsigned long g = gpu.pixels[i];
    const unsigned long c = cpu.pixels[i];
    bool tie = false;
    bool tie_drawn = false;
    for (const Picture& probe : probes) {
      tie = tie || !same_colour(probe.pixels[i], c);
      tie_drawn = tie_drawn || within_one(g, probe.pixels[i]);
    }
    if (same_colour(g, c)) {
      ++v.identical;
    } else if (tie && tie_drawn) {
      ++v.ties;
    } else if (within_one(g, c)) {
      ++v.rounded;
    } else if (v.wrong++ == 0) {
      v.first_wrong = "at " + std::to_string(i % static_cast<std::size_t>(gpu.width)) + "," +
                      std::to_string(i / static_cast<std::size_t>(gpu.width)) + ": gpu " +
                      std::to_string(g & 0xFFFFFF) + ", cpu " + std::to_string(c & 0xFFFFFF);
    }
  }
  return v;
}

// Draws the scene on both paths and holds them to the rule above.
void expect_same_picture(const Scene& scene, long* tie_count = nullptr, long stacked_ties = 0) {
  Picture gpu;
  if (!draw_on("opengl", 0.0, 0.0, scene, gpu)) {
    GTEST_SKIP() << "no OpenGL renderer here";
  }
  Picture cpu;
  ASSERT_TRUE(draw_on("software", 0.0, 0.0, scene, cpu));
  ASSERT_EQ(gpu.width, cpu.width);
  ASSERT_EQ(gpu.height, cpu.height);
  std::vector<Picture> probes(4);
  for (int i = 0; i < 4; ++i) {
    const double across = i % 2 == 0 ? -TIE_PROBE : TIE_PROBE;
    const double down = i / 2 == 0 ? -TIE_PROBE : TIE_PROBE;
    ASSERT_TRUE(draw_on("software", across, down, scene, probes[static_cast<std::size_t>(i)]));
  }
  const Verdict v = compare(gpu, cpu, probes);
  EXPECT_LE(v.wrong, stacked_ties) << v.first_wrong;
  std::printf("identical %ld, at ties %ld, one level apart %ld\n", v.identical, v.ties, v.rounded);
  if (tie_count != nullptr) *tie_count = v.ties;
}

// 64x64: four keyed columns at the left, a checker of half-transparent
// squares, and every other texel an opaque colour of its own.
std::vector<uint32_t> test_texels() {
  std::vector<uint32_t> texels;
  for (uint32_t y = 0; y < TEXTURE_SIDE; ++y) {
    for (uint32_t x = 0; x < TEXTURE_SIDE; ++x) {
      const uint32_t colour =
          (x * 37 + y * 11) % 256 << 16 | (x * 5 + y * 53) % 256 << 8 | (x * 97 + y * 29) % 256;
      if (x < KEYED_COLUMNS) {
        texels.push_back(KEY);
      } else if ((x / 8 + y / 8) % 5 == 0) {
        texels.push_back(0x80000000 | colour);
      } else {
        texels.push_back(0xFF000000 | colour);
      }
    }
  }
  return texels;
}

struct QuadCase {
  const char* name;
  LUNARECT dst;
  LUNARECT src;
  unsigned long color;
  long angle;  // -1: DrawSquare, else DrawSquareRotate
};

void draw_quads(const std::vector<QuadCase>& quads, Picture& out) {
  char pattern[] = "/tmp/velquor-picture-rule-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  ASSERT_EQ(system(("mkdir -p " + root + "/texture").c_str()), 0);
  png_writer::write_file(root + "/texture/rule.png",
                         png_writer::encode(test_texels(), TEXTURE_SIDE, TEXTURE_SIDE));
  LunaTest::SetDataRoot(root);
  Luna3D::SetColorkeyEnable(true);
  Luna3D::SetBlendingType(BLEND_NORMAL);
  const LTEXTURE texture = LunaTexture::CreateFromFile("rule.png", FORMAT_TEXTURE_ALPHA, KEY);
  system(("rm -rf " + root).c_str());
  ASSERT_NE(texture, -1);
  const LSPRITE sprite = LunaSprite::Create(600, PRIMITIVE_SCREEN_TEXTURED, false);
  LunaSprite::AttatchTexture(sprite, 0, texture);
  LunaSprite::ResetBuffer(sprite);
  for (QuadCase q : quads) {
    if (q.angle < 0) {
      LunaSprite::DrawSquare(sprite, &q.dst, 0.0f, &q.src, q.color, 1);
    } else {
      LunaSprite::DrawSquareRotate(sprite, &q.dst, 0.0f, &q.src, q.color,
                                   static_cast<unsigned long>(q.angle), 1);
    }
  }
  LunaSprite::UpdateBuffer(sprite);
  Luna3D::Clear(CLEAR_TARGET, FRAME_CLEAR_COLOR, 1.0f, 0, nullptr);
  LunaSprite::Rendering(sprite);
  ASSERT_TRUE(LunaTest::ReadPixels(out.pixels, out.width, out.height));
}

const QuadCase single_quads[] = {
    {"one to one", {100, 100, 32, 32}, {8, 8, 32, 32}, 0xFFFFFFFF, -1},
    {"stretched 7 to 4", {20, 10, 98, 112}, {4, 0, 56, 64}, 0xFFFFFFFF, -1},
    {"shrunk", {300, 20, 40, 30}, {4, 4, 60, 60}, 0xFFFFFFFF, -1},
    {"quarter turn", {200, 150, 48, 32}, {8, 0, 48, 32}, 0xFFFFFFFF, 16384},
    {"half turn, stretched", {150, 300, 90, 45}, {10, 10, 30, 15}, 0xFFFFFFFF, 32768},
    {"odd angle", {300, 200, 120, 80}, {4, 4, 60, 40}, 0xFFFFFFFF, 5461},
    {"odd angle, large", {100, 40, 500, 500}, {4, 0, 60, 64}, 0xFFFFFFFF, 40000},
    {"alpha one half", {120, 300, 64, 64}, {0, 0, 64, 64}, 0x80FFFFFF, -1},
    {"tinted, translucent, turned", {400, 300, 70, 50}, {4, 8, 40, 30}, 0xC0FF8040, 3000},
    {"colour-keyed edge", {400, 50, 90, 60}, {0, 0, 30, 20}, 0xFFFFFFFF, -1},
    {"partly off screen, turned", {-30, 440, 100, 80}, {0, 0, 64, 64}, 0xFFFFFFFF, 7000},
    {"partly off screen", {600, -20, 64, 64}, {0, 0, 64, 64}, 0xFFFFFFFF, -1},
};

class PictureRuleQuad : public ::testing::TestWithParam<QuadCase> {};

std::string case_name(const ::testing::TestParamInfo<QuadCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

}  // namespace

TEST_P(PictureRuleQuad, BothPathsDrawTheSamePixels) {
  const QuadCase quad = GetParam();
  expect_same_picture([&](Picture& out) { draw_quads({quad}, out); });
}

INSTANTIATE_TEST_SUITE_P(SingleQuads, PictureRuleQuad, ::testing::ValuesIn(single_quads),
                         case_name);

TEST(PictureRuleQuads, QuadsOverlappingInQueueOrderBlendAlike) {
  expect_same_picture([](Picture& out) {
    draw_quads({single_quads[5], single_quads[7], single_quads[8], single_quads[1]}, out);
  });
}

TEST(PictureRuleQuads, UnscaledQuadsHaveNoTies) {
  long ties = -1;
  expect_same_picture(
      [](Picture& out) {
        draw_quads({single_quads[0], single_quads[3]}, out);
      },
      &ties);
  // Left at -1 when the GPU path could not be drawn (and the test skipped).
  if (ties >= 0) {
    EXPECT_EQ(ties, 0);
  }
}

namespace {

// The game's own frames, drawn by the program's frame loop.
void run_frames(BasicSystem& basic, GameDirector& director, int count) {
  for (int i = 0; i < count; ++i) ASSERT_TRUE(RunFrame(basic, director));
}

void read_picture(Picture& out) {
  ASSERT_TRUE(LunaTest::ReadPixels(out.pixels, out.width, out.height));
}

void title_frame(Picture& out) {
  BasicSystem basic;
  GameDirector director;
  SetUpGame(basic, director, GAME_SEED);
  run_frames(basic, director, 40);
  read_picture(out);
  basic.Release();
}

// Stage 1 from the title: the ship sways and fires while the convoy
// attacks, until bullets fly.
void play_frame(Picture& out) {
  BasicSystem basic;
  GameDirector director;
  SetUpGame(basic, director, GAME_SEED);
  while (director.scene != SCENE_TITLE || director.title->state != TitleManage::TITLE_WAITING)
    run_frames(basic, director, 1);
  LunaTest::SetKey(DIK_Z, true);
  run_frames(basic, director, 1);
  LunaTest::SetKey(DIK_Z, false);
  for (int i = 0; i < 420 && director.scene != SCENE_GAME_OVER; ++i) {
    LunaTest::SetKey(DIK_Z, i % 8 < 4);
    LunaTest::SetKey(i % 120 < 60 ? DIK_LEFT : DIK_RIGHT, true);
    LunaTest::SetKey(i % 120 < 60 ? DIK_RIGHT : DIK_LEFT, false);
    run_frames(basic, director, 1);
  }
  read_picture(out);
  basic.StopMusic();
  basic.Release();
}

void heaviest_frame(Picture& out) {
  HeavyFrame<GameDirector> heavy(GAME_SEED);
  for (int i = 0; i < 3; ++i) {
    heavy.KeepHeavy();
    run_frames(heavy.basic, heavy.director, 1);
  }
  read_picture(out);
  heavy.basic.StopMusic();
  heavy.basic.Release();
}

}  // namespace

TEST(PictureRuleFrames, Title) {
  expect_same_picture(title_frame);
}

TEST(PictureRuleFrames, PlayWithBullets) {
  expect_same_picture(play_frame);
}

TEST(PictureRuleFrames, HeaviestFrame) {
  // 5000 bullets, many of them shrunk or turned and piled up: see the top.
  constexpr long STACKED_TIES = 30;
  expect_same_picture(heaviest_frame, nullptr, STACKED_TIES);
}
