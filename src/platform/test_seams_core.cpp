// Test seams of the application frame and the drawing services.
#include <cmath>
#include <cstdio>

#include "platform/core_state.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "platform/sprite_store.h"
#include "platform/virtual_keys.h"

namespace {

using luna_internal::app;

// Gives QueuedQuads something with static lifetime to refer to when a handle has no live batch,
// since it returns by reference.
const std::vector<LunaTest::QuadRecord> no_quads;

// Queues one key event shaped like a real one; SDL copies it into its queue, so the local may go
// out of scope. Without a window the window ID is 0.
void push_key_event(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.windowID = app.window != nullptr ? SDL_GetWindowID(app.window) : 0;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

// Size in pixels of what the renderer draws into (the letterboxed picture
// in full screen).
void picture_size(int& width, int& height) {
  SDL_Rect viewport;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetViewport(app.renderer, &viewport);
  SDL_RenderGetScale(app.renderer, &scale_x, &scale_y);
  // SDL reports the viewport in units already divided by the render scale, so multiplying gives
  // pixels: 640 units at scale 1.5 are 960 pixels. Rounding keeps a product just under a whole
  // number from losing a pixel.
  width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scale_x));
  height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scale_y));
}

}  // namespace

namespace LunaTest {

// Settings go back to their defaults before Luna::Init runs, so none carry over from an earlier
// boot in the same process. The driver choices must be in place before window_start. A failure is
// printed to stderr and returns false without calling window_end.
bool Boot(const BootOptions& options) {
  luna_internal::file_start();
  app.settings = luna_internal::AppSettings{};
  if (!Luna::Init()) {
    std::fprintf(stderr, "Velquor: the game's settings were refused\n");
    return false;
  }
  if (!options.audio_driver.empty()) {
    // Override priority makes this win over an SDL_AUDIODRIVER environment variable. An empty
    // option leaves the hint as it was, even one set by an earlier boot.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.audio_driver.c_str(), SDL_HINT_OVERRIDE);
  }
  app.forced_render_driver = options.render_driver;
  std::string error;
  if (!luna_internal::window_start(options.video_driver.c_str(), error)) {
    std::fprintf(stderr, "Velquor: %s\n", error.c_str());
    return false;
  }
  return true;
}

void Shutdown() {
  luna_internal::window_end();
}

void SetDataRoot(const std::string& folder) {
  luna_internal::set_data_root(folder);
}

void RecordQuads(bool enabled) {
  luna_internal::sprites.recording = enabled;
}

// The result refers to the batch's own list rather than a copy, so it follows later changes to
// that list and must not be used once the batch is gone.
const std::vector<QuadRecord>& QueuedQuads(LSPRITE sprite) {
  const luna_internal::SpriteBatch* batch = luna_internal::live_batch(sprite);
  return batch != nullptr ? batch->records : no_quads;
}

// Without a renderer the outputs stay untouched; if the read itself fails, width and height are
// already set but argb keeps its old contents.
bool ReadPixels(std::vector<unsigned long>& argb, int& width, int& height) {
  if (app.renderer == nullptr) return false;
  picture_size(width, height);
  // SDL writes 32-bit words, while unsigned long is 64 bits on some platforms, so the pixels are
  // read here first and widened one by one below.
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(app.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width * static_cast<int>(sizeof(Uint32))) != 0) {
    return false;
  }
  argb.assign(pixels.begin(), pixels.end());
  return true;
}

long DrawCallsThisFrame() {
  return app.draw_calls_this_frame;
}

void DrawQuadByQuad(bool enabled) {
  luna_internal::sprites.quad_by_quad = enabled;
}

void SetPacing(bool enabled) {
  app.pacing_enabled = enabled;
}

void SetFrameHook(std::function<bool(long frame)> hook) {
  app.hooks.frame_hook = std::move(hook);
}

void SetMessageObserver(std::function<void(long msg, long wparam, long lparam)> observer) {
  app.hooks.message_observer = std::move(observer);
}

// Queues the press and the release together, before either is handled. Alt appears only as a
// modifier on both events; no event for the Alt key itself is sent. A key with no SDL equivalent
// is ignored.
void PushKey(long virtual_key, bool alt_held) {
  const SDL_Keycode key = luna_internal::key_of_virtual_key(virtual_key);
  if (key == SDLK_UNKNOWN) return;
  const Uint16 modifiers = alt_held ? KMOD_LALT : KMOD_NONE;
  push_key_event(SDL_KEYDOWN, key, modifiers);
  push_key_event(SDL_KEYUP, key, modifiers);
}

bool IsFullScreen() {
  return app.full_screen;
}

// Gives 0 x 0 without a window. The size is in SDL's window coordinates, which can differ from
// pixels on high-DPI displays.
void WindowSize(int& width, int& height) {
  width = 0;
  height = 0;
  if (app.window != nullptr) SDL_GetWindowSize(app.window, &width, &height);
}

}  // namespace LunaTest
