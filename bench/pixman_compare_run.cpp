// pixman_compare_run [frames]: the heaviest frame composited on the CPU two
// ways, side by side in one run: by the layer's own compositor (the CPU
// drawing path, the eight batches as the game renders them) and by pixman
// (each recorded quad composited OVER with a nearest-filtered affine
// transform from its region of the texture, its alpha as a solid mask).
// Frames alternate which goes first. Prints each one's time per frame
// (min/median/max), the ratio pixman/layer (min/median/max over frames) and
// how many pixels of the last frame the two pictures differ on.
#include <pixman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_start.h"
#include "heavy_frame.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int WARM_UP_FRAMES = 30;
constexpr int DEFAULT_FRAMES = 300;
constexpr double TURN_RADIANS = 6.283185307179586;

// The batches in the game's render order, and the texture each draws with.
const int render_order[] = {SLOT_BACKGROUND, SLOT_MYSHIP, SLOT_MYSHOT, SLOT_ENEMY,
                            SLOT_BONUS_SHIP, SLOT_BULLET, SLOT_PANEL,  SLOT_TITLE};
const int slot_texture[] = {0, 3, 1, 2, 3, 4, 5, 6};
const char* const texture_files[] = {"myship01.png", "enemy01.png",    "bonus01.png",
                                     "parts01.png",  "background.png", "scorepanel01.png",
                                     "title01.png"};
const unsigned long texture_keys[] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00,
                                      0xFF00FF00, 0xFF333333, 0xFF00FF00};

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// pixman composites premultiplied texels: the keyed, premultiplied copy
// the pixman way would have to keep of every texture.
struct PremultipliedTexture {
  std::vector<uint32_t> texels;
  int width = 0;
  int height = 0;
};

uint32_t premultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  auto times_alpha = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | times_alpha(argb >> 16 & 0xFF) << 16 | times_alpha(argb >> 8 & 0xFF) << 8 |
         times_alpha(argb & 0xFF);
}

bool load_texture(const std::string& folder, int index, PremultipliedTexture& out) {
  std::vector<unsigned long> argb;
  if (!LunaTest::LoadImagePixels(folder + texture_files[index], argb, out.width, out.height))
    return false;
  for (unsigned long texel : argb) {
    const bool transparent = texel == texture_keys[index] || (texel >> 24) <= 8;
    out.texels.push_back(transparent ? 0 : premultiplied(static_cast<uint32_t>(texel)));
  }
  return true;
}

// Destination-to-region transform of one quad, as the layer places it:
// upright quads on whole pixels, turned ones about their centre.
pixman_f_transform region_to_screen(const LunaTest::QuadRecord& q) {
  pixman_f_transform forward;
  pixman_f_transform_init_identity(&forward);
  pixman_f_transform_scale(&forward, nullptr, q.dst.w / q.src.w, q.dst.h / q.src.h);
  if (q.call == LunaTest::QuadRecord::SQUARE) {
    pixman_f_transform_translate(&forward, nullptr, std::floor(q.dst.x + 0.5),
                                 std::floor(q.dst.y + 0.5));
    return forward;
  }
  pixman_f_transform_translate(&forward, nullptr, -q.dst.w / 2.0, -q.dst.h / 2.0);
  const double radians = static_cast<double>(q.angle_z & 0xFFFF) * TURN_RADIANS / 65536.0;
  pixman_f_transform_rotate(&forward, nullptr, std::cos(radians), std::sin(radians));
  pixman_f_transform_translate(&forward, nullptr, q.dst.x + q.dst.w / 2.0, q.dst.y + q.dst.h / 2.0);
  return forward;
}

void composite_quad(pixman_image_t* target, const PremultipliedTexture& texture,
                    const LunaTest::QuadRecord& q) {
  const int sx = std::max(0, static_cast<int>(q.src.x));
  const int sy = std::max(0, static_cast<int>(q.src.y));
  const int sw = std::min(texture.width - sx, static_cast<int>(q.src.w));
  const int sh = std::min(texture.height - sy, static_cast<int>(q.src.h));
  if (sw <= 0 || sh <= 0 || (q.color >> 24) <= 8) return;
  // The region itself, without a copy: outside it pixman sees transparency.
  pixman_image_t* region = pixman_image_create_bits(
      PIXMAN_a8r8g8b8, sw, sh,
      const_cast<uint32_t*>(texture.texels.data() + sy * texture.width + sx), texture.width * 4);
  const pixman_f_transform forward = region_to_screen(q);
  pixman_f_transform inverse;
  pixman_f_transform_invert(&inverse, &forward);
  pixman_transform fixed;
  pixman_transform_from_pixman_f_transform(&fixed, &inverse);
  pixman_image_set_transform(region, &fixed);
  pixman_image_set_filter(region, PIXMAN_FILTER_NEAREST, nullptr, 0);
  // The quad's bounding box on screen.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (double cx : {0.0, static_cast<double>(sw)}) {
    for (double cy : {0.0, static_cast<double>(sh)}) {
      double p[3] = {cx, cy, 1.0};
      pixman_f_transform_point(&forward, reinterpret_cast<pixman_f_vector*>(p));
      x0 = std::min(x0, p[0]);
      y0 = std::min(y0, p[1]);
      x1 = std::max(x1, p[0]);
      y1 = std::max(y1, p[1]);
    }
  }
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int right = std::min(WIDTH, static_cast<int>(std::ceil(x1)));
  const int bottom = std::min(HEIGHT, static_cast<int>(std::ceil(y1)));
  pixman_image_t* mask = nullptr;
  if ((q.color >> 24) < 255) {
    const uint16_t alpha = static_cast<uint16_t>((q.color >> 24) * 257);
    const pixman_color_t colour{alpha, alpha, alpha, alpha};
    mask = pixman_image_create_solid_fill(&colour);
  }
  if (right > left && bottom > top) {
    pixman_image_composite32(PIXMAN_OP_OVER, region, mask, target, left, top, 0, 0, left, top,
                             right - left, bottom - top);
  }
  if (mask != nullptr) pixman_image_unref(mask);
  pixman_image_unref(region);
}

void composite_frame(pixman_image_t* target, const BasicSystem& basic,
                     const std::vector<PremultipliedTexture>& textures) {
  const pixman_color_t clear{0, 0, 0x8080, 0xFFFF};
  pixman_image_t* fill = pixman_image_create_solid_fill(&clear);
  pixman_image_composite32(PIXMAN_OP_SRC, fill, nullptr, target, 0, 0, 0, 0, 0, 0, WIDTH, HEIGHT);
  pixman_image_unref(fill);
  for (int slot : render_order) {
    const PremultipliedTexture& texture = textures[static_cast<std::size_t>(slot_texture[slot])];
    for (const LunaTest::QuadRecord& q : LunaTest::QueuedQuads(basic.sprite_list[slot]))
      composite_quad(target, texture, q);
  }
}

// The layer's CPU path drawing the same frame as BasicSystem::Tick does.
void layer_frame(const BasicSystem& basic) {
  Luna3D::Clear(CLEAR_TARGET, FRAME_CLEAR_COLOR, 1.0f, 0, nullptr);
  for (int slot : render_order) LunaSprite::Rendering(basic.sprite_list[slot]);
}

struct Spread {
  double min, median, max;
};

Spread spread_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return Spread{v.front(), v[v.size() / 2], v.back()};
}

// The texture folder beside this program, as the layer finds it.
std::string texture_folder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "texture/";
  std::string program(path.data(), static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1) + "texture/";
}

int run(int frames) {
  std::vector<PremultipliedTexture> textures(7);
  for (int i = 0; i < 7; ++i) {
    if (!load_texture(texture_folder(), i, textures[static_cast<std::size_t>(i)])) {
      std::fprintf(stderr, "pixman_compare_run: %s cannot be read\n", texture_files[i]);
      return 2;
    }
  }
  std::vector<uint32_t> pixman_pixels(WIDTH * HEIGHT);
  pixman_image_t* target =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, WIDTH, HEIGHT, pixman_pixels.data(), WIDTH * 4);
  HeavyFrame<GameDirector> heavy(20261218);
  std::vector<double> layer_ms;
  std::vector<double> pixman_ms;
  std::vector<double> ratios;
  for (int i = 0; i < WARM_UP_FRAMES + frames; ++i) {
    heavy.KeepHeavy();
    if (!RunFrame(heavy.basic, heavy.director)) return 1;
    double layer = 0;
    double by_pixman = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const Clock::time_point start = Clock::now();
      if ((turn == 0) == (i % 2 == 0)) {
        layer_frame(heavy.basic);
        layer = milliseconds_since(start);
      } else {
        composite_frame(target, heavy.basic, textures);
        by_pixman = milliseconds_since(start);
      }
    }
    if (i < WARM_UP_FRAMES) continue;
    layer_ms.push_back(layer);
    pixman_ms.push_back(by_pixman);
    ratios.push_back(by_pixman / layer);
  }
  // The last frame once more on the layer, with its sampling moved 1/1000
  // texel each way: a pixel that changes sits on a tie between texels.
  std::vector<unsigned long> layer_pixels;
  int width = 0;
  int height = 0;
  LunaTest::ReadPixels(layer_pixels, width, height);
  std::vector<bool> tie(layer_pixels.size(), false);
  for (int probe = 0; probe < 4; ++probe) {
    LunaTest::ShiftSampling(probe % 2 == 0 ? -1e-3 : 1e-3, probe / 2 == 0 ? -1e-3 : 1e-3);
    layer_frame(heavy.basic);
    std::vector<unsigned long> shifted;
    LunaTest::ReadPixels(shifted, width, height);
    for (std::size_t p = 0; p < shifted.size(); ++p)
      tie[p] = tie[p] || (shifted[p] & 0xFFFFFF) != (layer_pixels[p] & 0xFFFFFF);
  }
  LunaTest::ShiftSampling(0, 0);
  long differing = 0;
  long beyond_rule = 0;
  for (std::size_t p = 0; p < pixman_pixels.size(); ++p) {
    const uint32_t x = pixman_pixels[p];
    const auto y = static_cast<uint32_t>(layer_pixels[p]);
    if ((x & 0xFFFFFF) == (y & 0xFFFFFF)) continue;
    ++differing;
    bool near = true;
    for (int shift : {16, 8, 0}) {
      near = near && std::abs(static_cast<int>(x >> shift & 0xFF) -
                              static_cast<int>(y >> shift & 0xFF)) <= 1;
    }
    if (!near && !tie[p]) ++beyond_rule;
  }
  const Spread a = spread_of(layer_ms);
  const Spread b = spread_of(pixman_ms);
  const Spread r = spread_of(ratios);
  std::printf("heaviest frame, %d frames, %.0f objects listed\n", frames,
              static_cast<double>(heavy.director.bullet_manage->count));
  std::printf("layer loop  %.2f / %.2f / %.2f ms (min/median/max)\n", a.min, a.median, a.max);
  std::printf("pixman      %.2f / %.2f / %.2f ms (min/median/max)\n", b.min, b.median, b.max);
  std::printf("pixman / layer loop  %.2f / %.2f / %.2f (min/median/max)\n", r.min, r.median, r.max);
  const double all = static_cast<double>(pixman_pixels.size());
  std::printf(
      "pixels that differ between the two pictures: %ld (%.2f%%), of which %ld (%.2f%%) "
      "neither at a texel tie nor within one level\n",
      differing, 100.0 * static_cast<double>(differing) / all, beyond_rule,
      100.0 * static_cast<double>(beyond_rule) / all);
  pixman_image_unref(target);
  heavy.basic.StopMusic();
  heavy.basic.Release();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_FRAMES;
  if (!bench_start::start_cpu_path("pixman_compare_run")) return 2;
  LunaTest::InjectInput(true);
  LunaTest::RecordQuads(true);
  const int status = run(frames);
  Luna::End();
  LunaTest::Shutdown();
  return status;
}
