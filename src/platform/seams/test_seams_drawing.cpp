// Test seams that draw otherwise than the game does: while a benchmark or
// a test asks for it, a backend of the seams' own sits around the real one
// in video_state.drawing, and hands it each batch quad by quad, or paints
// the CPU canvas's quads with their texel coordinates moved, or its upright
// quads the way turned ones are painted. Asked for
// nothing, it steps aside and the real backend draws alone again.
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/luna_test.h"
#include "platform/video/cpu_canvas.h"
#include "platform/video/drawing_backend.h"
#include "platform/video/quad_geometry.h"
#include "platform/video/raster_template.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::DrawingBackend;
using luna_internal::Picture;
using luna_internal::TextureEntry;
using luna_internal::TextureView;
using luna_internal::video_state;

// Every texel coordinate moved by `across` and `down` texels before the
// nearest texel is taken.
struct MovedSampling {
  // Upright quads too take the way every quad can take, so that a test can
  // hold the picture against the one the layer paints.
  static constexpr bool AS_PLACED = false;
  double across = 0.0;
  double down = 0.0;

  void operator()(luna_internal::raster_detail::Plane& s,
                  luna_internal::raster_detail::Plane& t) const {
    s.at_origin += across;
    t.at_origin += down;
  }
  bool moves() const { return across != 0.0 || down != 0.0; }
};

class SeamDrawing final : public DrawingBackend {
 public:
  explicit SeamDrawing(std::unique_ptr<DrawingBackend> real)
      : real_(std::move(real)), canvas_(dynamic_cast<luna_internal::CpuCanvas*>(real_.get())) {}

  // Each quad of a batch a draw call of its own.
  bool quad_by_quad = false;
  // Moves the texel coordinates on the CPU canvas; nothing elsewhere.
  MovedSampling sampling;
  // Paints upright quads on the CPU canvas the way turned ones are painted.
  bool upright_by_edges = false;

  luna_internal::CpuCanvas* cpu_canvas() const { return canvas_; }
  bool asked_for_nothing() const { return !quad_by_quad && !sampling.moves() && !upright_by_edges; }
  std::unique_ptr<DrawingBackend> take_real() { return std::move(real_); }

  char const* name() const override { return real_->name(); }
  std::string description() const override { return real_->description(); }
  bool wants_opengl_window() const override { return real_->wants_opengl_window(); }
  bool start() override { return real_->start(); }
  void end() override { real_->end(); }
  bool clear(const SDL_Rect* area, std::uint32_t argb) override { return real_->clear(area, argb); }
  void draw(const TextureView& texture, const SDL_Vertex* vertices, int count,
            bool blending) override;
  bool present() override { return real_->present(); }
  long longest_texture_side() const override { return real_->longest_texture_side(); }
  bool keep_texture(Picture& picture, TextureEntry& entry) override {
    return real_->keep_texture(picture, entry);
  }
  void release_texture(TextureEntry& entry) override { real_->release_texture(entry); }
  bool read_picture(std::vector<unsigned long>& argb, int& width, int& height) override {
    return real_->read_picture(argb, width, height);
  }
  bool read_window(std::vector<unsigned long>& argb, int& width, int& height) override {
    return real_->read_window(argb, width, height);
  }

 private:
  void draw_call(const TextureView& texture, const SDL_Vertex* vertices, int count, bool blending);

  std::unique_ptr<DrawingBackend> real_;
  luna_internal::CpuCanvas* canvas_;  // the real backend, when it is the CPU canvas
};

void SeamDrawing::draw(const TextureView& texture, const SDL_Vertex* vertices, int count,
                       bool blending) {
  if (!quad_by_quad) {
    draw_call(texture, vertices, count, blending);
    return;
  }
  constexpr int QUAD = luna_internal::VERTICES_PER_QUAD;
  for (int first = 0; first < count; first += QUAD)
    draw_call(texture, vertices + first, QUAD, blending);
  // The batch counts as one draw call where it is handed over; drawn this
  // way it takes one a quad.
  video_state.draw_calls_this_frame += count / QUAD - 1;
}

void SeamDrawing::draw_call(const TextureView& texture, const SDL_Vertex* vertices, int count,
                            bool blending) {
  if (canvas_ != nullptr && (sampling.moves() || upright_by_edges)) {
    luna_internal::raster_quads_sampled(canvas_->frame_target(), vertices,
                                        static_cast<std::size_t>(count), texture, blending,
                                        sampling);
    return;
  }
  real_->draw(texture, vertices, count, blending);
}

SeamDrawing* seam_drawing() {
  return dynamic_cast<SeamDrawing*>(video_state.drawing.get());
}

// The seams' backend, put around the real one if it is not there yet; null
// while there is no backend (no window).
SeamDrawing* seam_drawing_in_place() {
  if (SeamDrawing* seam = seam_drawing()) return seam;
  if (video_state.drawing == nullptr) return nullptr;
  auto seam = std::make_unique<SeamDrawing>(std::move(video_state.drawing));
  SeamDrawing* in_place = seam.get();
  video_state.drawing = std::move(seam);
  return in_place;
}

// The CPU canvas that draws, in the seams' backend or not; null on the GPU
// path.
luna_internal::CpuCanvas* cpu_canvas() {
  if (SeamDrawing* seam = seam_drawing()) return seam->cpu_canvas();
  return dynamic_cast<luna_internal::CpuCanvas*>(video_state.drawing.get());
}

void step_aside_if_asked_for_nothing() {
  SeamDrawing* seam = seam_drawing();
  if (seam != nullptr && seam->asked_for_nothing()) video_state.drawing = seam->take_real();
}

}  // namespace

namespace LunaTest {

void DrawQuadByQuad(bool enabled) {
  SeamDrawing* seam = enabled ? seam_drawing_in_place() : seam_drawing();
  if (seam != nullptr) seam->quad_by_quad = enabled;
  step_aside_if_asked_for_nothing();
}

void ShiftSampling(double across, double down) {
  const MovedSampling sampling{across, down};
  SeamDrawing* seam = sampling.moves() ? seam_drawing_in_place() : seam_drawing();
  if (seam != nullptr) seam->sampling = sampling;
  step_aside_if_asked_for_nothing();
}

void PaintUprightQuadsByEdges(bool enabled) {
  SeamDrawing* seam = enabled ? seam_drawing_in_place() : seam_drawing();
  if (seam != nullptr) seam->upright_by_edges = enabled;
  step_aside_if_asked_for_nothing();
}

bool LastPresentCosts(double& compositing_us, double& present_us) {
  const luna_internal::CpuCanvas* canvas = cpu_canvas();
  if (canvas == nullptr) return false;
  compositing_us = canvas->compositing_us();
  present_us = canvas->present_us();
  return true;
}

bool LastPresentedAreas(std::vector<tagRECT>& areas) {
  const luna_internal::CpuCanvas* canvas = cpu_canvas();
  if (canvas == nullptr) return false;
  areas.clear();
  for (const SDL_Rect& r : canvas->sent_areas())
    areas.push_back(tagRECT{r.x, r.y, static_cast<long>(r.x) + r.w, static_cast<long>(r.y) + r.h});
  return true;
}

void RepaintWholeFrames(bool enabled) {
  if (luna_internal::CpuCanvas* canvas = cpu_canvas()) canvas->repaint_whole_frames(enabled);
}

}  // namespace LunaTest
