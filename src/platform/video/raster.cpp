#include "platform/video/raster.h"

#include "platform/video/raster_template.h"

namespace {

// The layer's own sampling: every texel coordinate where the quad puts it.
struct AsPlaced {
  void operator()(const luna_internal::raster_detail::Plane& /*s*/,
                  const luna_internal::raster_detail::Plane& /*t*/) const {}
};

}  // namespace

namespace luna_internal {

void raster_quads(const RasterTarget& target, const SDL_Vertex* vertices, std::size_t count,
                  const TextureView& texture, bool blending) {
  raster_quads_sampled(target, vertices, count, texture, blending, AsPlaced{});
}

}  // namespace luna_internal
