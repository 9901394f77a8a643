// Frame pacing: each frame lasts at least 1/fps s from the end of the last.
#include "platform/layer_state.h"
#include "platform/luna.h"

namespace {

using luna_internal::layer;

// Sleep until this close to the deadline, then poll the counter: SDL_Delay
// may oversleep by about a millisecond.
constexpr Uint64 SPIN_MARGIN_US = 1000;
constexpr Uint64 MICROSECONDS = 1000000;

Uint64 frame_end_now() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 previous = layer.app.last_frame_end;
  layer.app.last_frame_end = now;
  return previous == 0 ? 0 : now - previous;
}

void wait_until(Uint64 deadline, Uint64 frequency) {
  const Uint64 margin = frequency * SPIN_MARGIN_US / MICROSECONDS;
  for (Uint64 now = SDL_GetPerformanceCounter(); now + margin < deadline;
       now = SDL_GetPerformanceCounter()) {
    const Uint64 sleep_ms = (deadline - margin - now) * 1000 / frequency;
    if (sleep_ms == 0) break;
    SDL_Delay(static_cast<Uint32>(sleep_ms));
  }
  // The last stretch is spun on the counter, which no sleep is fine enough for.
  while (SDL_GetPerformanceCounter() < deadline) {
  }
}

}  // namespace

float Luna::SyncFrame(long fps) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // The deadline counts from the end of the previous frame, not from a
  // fixed schedule: a late frame is not made up by shorter ones after it,
  // which a player would see as a jump.
  if (layer.app.pacing_enabled && fps > 0 && layer.app.last_frame_end != 0) {
    wait_until(layer.app.last_frame_end + frequency / static_cast<Uint64>(fps), frequency);
  }
  const Uint64 length = frame_end_now();
  return static_cast<float>(static_cast<double>(length) / static_cast<double>(frequency));
}
