// Sprite batches: quads queued during a frame, handed over at its end and
// drawn at the start of the next one with a single geometry call.
#include <SDL.h>

#include <new>
#include <stdexcept>

#include "platform/base/layer_hooks.h"
#include "platform/luna.h"
#include "platform/video/held_picture.h"
#include "platform/video/quad_geometry.h"
#include "platform/video/render_state.h"
#include "platform/video/sprite_store.h"
#include "platform/video/texture_store.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace luna_internal {

SpriteBatch* live_batch(LSPRITE sprite) {
  if (sprite < 0 || static_cast<std::size_t>(sprite) >= video_state.sprites.batches.size())
    return nullptr;
  SpriteBatch& batch = video_state.sprites.batches[static_cast<std::size_t>(sprite)];
  return batch.live ? &batch : nullptr;
}

void release_all_sprites() {
  video_state.sprites.batches.clear();
}

}  // namespace luna_internal

namespace {

using luna_internal::live_batch;
using luna_internal::SpriteBatch;

using luna_internal::layer_hooks;
using luna_internal::QueuedQuad;
using luna_internal::video_state;

void tell_queued(LSPRITE sprite, const QueuedQuad& quad) {
  if (layer_hooks.observer != nullptr) layer_hooks.observer->QuadQueued(sprite, quad);
}

void tell_emptied(LSPRITE sprite) {
  if (layer_hooks.observer != nullptr) layer_hooks.observer->BatchEmptied(sprite);
}

bool too_faint(unsigned long color) {
  return luna_internal::video_state.render.alpha_test &&
         (color >> 24) <= luna_internal::ALPHA_TEST_LIMIT;
}

// Appends one quad if it still fits; the excess of a frame is dropped.
void queue_quad(SpriteBatch& batch, const luna_internal::QuadCorners& corners, const LUNARECT& src,
                unsigned long color) {
  if (batch.used + luna_internal::VERTICES_PER_QUAD > batch.capacity) return;
  batch.used += luna_internal::VERTICES_PER_QUAD;
  // The alpha test would reject every pixel of such a quad.
  if (too_faint(color)) return;
  const luna_internal::TextureView texture = luna_internal::texture_view(batch.texture);
  const luna_internal::QuadPaint paint{src, texture.width, texture.height, color};
  SDL_Vertex vertices[luna_internal::VERTICES_PER_QUAD];
  luna_internal::quad_vertices(corners, paint, vertices);
  batch.queue.insert(batch.queue.end(), vertices, vertices + luna_internal::VERTICES_PER_QUAD);
}

QueuedQuad queued_quad(QueuedQuad::Call call, const LUNARECT& dst, float z, const LUNARECT& src,
                       unsigned long color) {
  return QueuedQuad{call, dst, z, src, color, 0, 0, 0};
}

}  // namespace

LSPRITE LunaSprite::Create(unsigned long vertices, eVertexPrimitiveType /*type*/, bool /*sort*/) {
  // Every batch holds screen-space vertices and paints in queue order, the
  // only kind the game creates.
  SpriteBatch batch;
  batch.live = true;
  batch.capacity = vertices - vertices % luna_internal::VERTICES_PER_QUAD;
  try {
    // Sized once here, so no frame ever allocates.
    batch.queue.reserve(batch.capacity);
    batch.drawing.reserve(batch.capacity);
  } catch (const std::bad_alloc&) {
    return INVALID_HANDLE;
  } catch (const std::length_error&) {
    return INVALID_HANDLE;
  }
  video_state.sprites.batches.push_back(std::move(batch));
  const auto handle = static_cast<LSPRITE>(video_state.sprites.batches.size() - 1);
  // Handles start again from 0 with a new device.
  tell_emptied(handle);
  return handle;
}

void LunaSprite::AttatchTexture(LSPRITE sprite, long /*stage*/, LTEXTURE texture) {
  // One texture stage is all the game draws with.
  if (SpriteBatch* batch = live_batch(sprite)) batch->texture = texture;
}

void LunaSprite::Rendering(LSPRITE sprite) {
  SpriteBatch* batch = live_batch(sprite);
  if (batch == nullptr || !luna_internal::video_state.device_started) return;
  luna_internal::keep_rendering(sprite);
  // The whole batch in one draw call.
  video_state.drawing->draw(luna_internal::texture_view(batch->texture), batch->drawing.data(),
                            static_cast<int>(batch->drawing.size()), video_state.render.blending);
  ++video_state.draw_calls_this_frame;
}

void LunaSprite::ResetBuffer(LSPRITE sprite) {
  SpriteBatch* batch = live_batch(sprite);
  if (batch == nullptr) return;
  batch->queue.clear();
  batch->used = 0;
  tell_emptied(sprite);
}

void LunaSprite::UpdateBuffer(LSPRITE sprite) {
  // A copy, not a swap: the queue stays as it is until ResetBuffer, and the
  // reserved capacity means the copy never allocates.
  if (SpriteBatch* batch = live_batch(sprite))
    batch->drawing.assign(batch->queue.begin(), batch->queue.end());
}

void LunaSprite::Release(LSPRITE sprite) {
  SpriteBatch* batch = live_batch(sprite);
  if (batch == nullptr) return;
  // The slot stays, dead, so that the handle is never given out again.
  *batch = SpriteBatch{};
  tell_emptied(sprite);
}

void LunaSprite::DrawSquare(LSPRITE sprite, LUNARECT* dst, float z, LUNARECT* src,
                            unsigned long color, unsigned long /*stages*/) {
  SpriteBatch* batch = live_batch(sprite);
  if (batch == nullptr || dst == nullptr || src == nullptr) return;
  tell_queued(sprite, queued_quad(QueuedQuad::SQUARE, *dst, z, *src, color));
  queue_quad(*batch, luna_internal::plain_corners(*dst), *src, color);
}

void LunaSprite::DrawSquareRotate(LSPRITE sprite, LUNARECT* dst, float z, LUNARECT* src,
                                  unsigned long color, unsigned long angle,
                                  unsigned long /*stages*/) {
  SpriteBatch* batch = live_batch(sprite);
  if (batch == nullptr || dst == nullptr || src == nullptr) return;
  QueuedQuad quad = queued_quad(QueuedQuad::ROTATE, *dst, z, *src, color);
  quad.angle_z = angle;
  tell_queued(sprite, quad);
  queue_quad(*batch, luna_internal::rotated_corners(*dst, angle), *src, color);
}

void LunaSprite::DrawSquareRotateXYZ(LSPRITE sprite, LUNARECT* dst, float z, LUNARECT* src,
                                     unsigned long color, unsigned long angle_x,
                                     unsigned long angle_y, unsigned long angle_z,
                                     unsigned long /*stages*/) {
  SpriteBatch* batch = live_batch(sprite);
  if (batch == nullptr || dst == nullptr || src == nullptr) return;
  QueuedQuad quad = queued_quad(QueuedQuad::ROTATE_XYZ, *dst, z, *src, color);
  quad.angle_x = angle_x;
  quad.angle_y = angle_y;
  quad.angle_z = angle_z;
  tell_queued(sprite, quad);
  queue_quad(*batch, luna_internal::rotated_corners_xyz(*dst, angle_x, angle_y, angle_z), *src,
             color);
}
