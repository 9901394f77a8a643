// The CPU canvas's frame as it was asked for: its steps (fills and batches
// of quads), the quads' vertices and the covers among them (cover.h).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"
#include "platform/video/texture_store.h"

namespace luna_internal {

// Six vertices a quad, as quad_vertices lays them out.
constexpr std::size_t QUAD_VERTICES = 6;

struct FrameStep {
  bool is_fill;
  SDL_Rect area;  // a fill's
  std::uint32_t argb;
  TextureView texture;  // a batch's
  std::size_t first_vertex;
  std::size_t vertex_count;
  bool blending;
  std::size_t first_order;  // the step number of its first quad, or the fill's
};

struct FrameRecord {
  std::vector<FrameStep> steps;
  std::vector<SDL_Vertex> vertices;
  std::vector<Cover> covers;  // in the order of their steps
  std::size_t orders = 0;     // quads and fills
  int width = 0;              // of the picture painted
  int height = 0;

  // Forgets the frame; the vectors keep their room.
  void clear() {
    steps.clear();
    vertices.clear();
    covers.clear();
    orders = 0;
  }
};

}  // namespace luna_internal
