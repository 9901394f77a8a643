#include "platform/video/raster.h"

#include "platform/video/raster_template.h"

namespace {

using luna_internal::raster_detail::Plane;
using luna_internal::raster_detail::QuadPlace;

// The texel rectangle an upright quad samples (by texel_planes), widened
// by a texel where a corner sits within a hair of a texel's edge, where
// the painting's own arithmetic may take the next texel.
void sampled_texels(const QuadPlace& q, const Plane& plane, int size, int& first, int& last) {
  constexpr double HAIR = 1e-6;
  const double l = static_cast<double>(q.first_column) + 0.5;
  const double r = static_cast<double>(q.last_column) + 0.5;
  const double t = static_cast<double>(q.first_row) + 0.5;
  const double b = static_cast<double>(q.last_row) + 0.5;
  const double at[4] = {plane.at(l, t), plane.at(r, t), plane.at(l, b), plane.at(r, b)};
  first = luna_internal::raster_detail::texel_index(*std::min_element(at, at + 4) - HAIR, size);
  last = luna_internal::raster_detail::texel_index(*std::max_element(at, at + 4) + HAIR, size);
}

// The layer's own sampling: every texel coordinate where the quad puts it.
struct AsPlaced {
  static constexpr bool AS_PLACED = true;
  void operator()(const luna_internal::raster_detail::Plane& /*s*/,
                  const luna_internal::raster_detail::Plane& /*t*/) const {}
};

// Built for the baseline and again for AVX2, the copy chosen when the
// program loads by what the processor has (GCC's and clang's function
// multiversioning); the compositor inlined into each, so that its loops
// are built for that width too (GCC is told to inline all of it; clang
// takes no such word on a multiversioned function, and inlines the
// compositor's internals there of its own accord). A build configured
// with VELQUOR_MACHINE_WIDTH off keeps the baseline copy alone, inlined
// the same way, so that it can be measured on a processor with AVX2.
#if defined(VELQUOR_BASELINE_ONLY) && defined(__GNUC__) && !defined(__clang__)
#define AT_MACHINE_WIDTH __attribute__((flatten))
#elif defined(VELQUOR_BASELINE_ONLY)
#define AT_MACHINE_WIDTH
#elif defined(__x86_64__) && !defined(__EMSCRIPTEN__) && defined(__clang__)
#define AT_MACHINE_WIDTH __attribute__((target_clones("avx2", "default")))
#elif defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define AT_MACHINE_WIDTH __attribute__((target_clones("avx2", "default"), flatten))
#else
#define AT_MACHINE_WIDTH
#endif

AT_MACHINE_WIDTH
void raster_quads_at_machine_width(const luna_internal::RasterTarget& target,
                                   const SDL_Vertex* vertices, std::size_t count,
                                   const luna_internal::TextureView& texture, bool blending,
                                   const luna_internal::QuadCovers& covers,
                                   luna_internal::FadedPictures* faded) {
  luna_internal::raster_quads_sampled(target, vertices, count, texture, blending, AsPlaced{},
                                      covers, faded);
}

}  // namespace

namespace luna_internal {

void raster_quads(const RasterTarget& target, const SDL_Vertex* vertices, std::size_t count,
                  const TextureView& texture, bool blending, const QuadCovers& covers,
                  FadedPictures* faded) {
  raster_quads_at_machine_width(target, vertices, count, texture, blending, covers, faded);
}

bool quad_cover(const SDL_Vertex* vertices, const TextureView& texture, bool blending, int width,
                int height, Cover& cover) {
  using namespace raster_detail;
  QuadPlace q;
  if (!place_quad(vertices, width, height, q) || !q.upright) return false;
  const Paint p = paint_of(vertices, texture, blending);
  if (p.blending && p.color >> 24 != 255) return false;
  if (p.blending && p.texels != nullptr) {
    Plane sp;
    Plane tp;
    texel_planes(vertices, q, p.width, p.height, sp, tp);
    int first_column = 0;
    int last_column = 0;
    int first_row = 0;
    int last_row = 0;
    sampled_texels(q, sp, p.width, first_column, last_column);
    sampled_texels(q, tp, p.height, first_row, last_row);
    if (!texels_opaque(p.opaque_bits, p.width, first_column, last_column, first_row, last_row))
      return false;
  }
  cover.left = q.first_column;
  cover.top = q.first_row;
  cover.right = q.last_column + 1;
  cover.bottom = q.last_row + 1;
  return true;
}

}  // namespace luna_internal
