// The message pump: SDL events become the window messages the game sees.
#include <cstdio>

#include "platform/internal.h"
#include "platform/layer_state.h"
#include "platform/luna.h"
#include "platform/quit_signals.h"
#include "platform/virtual_keys.h"

namespace {

using luna_internal::layer;

// While the window is inactive the pump waits this long between checks.
constexpr Uint32 INACTIVE_WAIT_MS = 50;

// Key-down lparam as a keyboard driver gives it: repeat count 1, and
// bit 30 set when the key was already down (an auto-repeat).
long key_down_lparam(const SDL_KeyboardEvent& key) {
  constexpr long REPEAT_COUNT_ONE = 1;
  constexpr long WAS_DOWN = 1L << 30;
  return REPEAT_COUNT_ONE | (key.repeat != 0 ? WAS_DOWN : 0);
}

void send_message(long msg, long wparam, long lparam) {
  if (layer.hooks.message_observer) layer.hooks.message_observer(msg, wparam, lparam);
  Luna::MessageProc(msg, wparam, lparam);
}

// A key pressed with Alt held, and F10, are system keys: they arrive as
// the system's key-down, which the game ignores.
long key_down_message(const SDL_KeyboardEvent& key) {
  const bool system_key = (key.keysym.mod & KMOD_ALT) != 0 || key.keysym.sym == SDLK_F10;
  return system_key ? WM_SYSKEYDOWN : WM_KEYDOWN;
}

// Every key-down reaches the game, auto-repeats included; the game acts
// only on key-downs, so key-ups are not translated.
void dispatch(const SDL_Event& event) {
  luna_internal::input_event(event);
  if (event.type == SDL_QUIT) {
    layer.app.quit_requested = true;
  } else if (event.type == SDL_RENDER_DEVICE_RESET) {
    // Every texture went with the device; the game loads its textures only
    // once, so it cannot go on drawing and ends as if it had been closed.
    luna_internal::warn("the video device was lost; the game ends");
    Luna::Exit();
  } else if (event.type == SDL_KEYDOWN) {
    const long virtual_key = luna_internal::virtual_key_of(event.key.keysym.sym);
    if (virtual_key != 0) {
      send_message(key_down_message(event.key), virtual_key, key_down_lparam(event.key));
    }
  }
}

void dispatch_pending() {
  SDL_Event event;
  if (luna_internal::take_quit_signal()) {
    // The same quit event SDL posts for SIGTERM, so both end the same way.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) != 1) layer.app.quit_requested = true;
  }
  while (SDL_PollEvent(&event) != 0) dispatch(event);
  // SDL_PollEvent stops at the end of what it pumped; messages posted while
  // dispatching (the quit of Luna::Exit on Escape) are taken here too, so
  // that this same call already sees them.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    dispatch(event);
  }
}

// The headless drivers never report focus, so there a window is active; in
// a browser the page decides.
bool window_active() {
  if (layer.app.window == nullptr || layer.app.headless_video || layer.app.page_holds_frames)
    return true;
  const Uint32 flags = SDL_GetWindowFlags(layer.app.window);
  return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0;
}

}  // namespace

bool Luna::WaitForMsgLoop(bool run_in_background) {
  const long call = layer.app.message_loop_calls++;
  if (layer.hooks.frame_hook && !layer.hooks.frame_hook(call)) layer.app.quit_requested = true;
  dispatch_pending();
  while (!layer.app.quit_requested && !run_in_background && !window_active()) {
    SDL_Event event;
    // Pending messages are taken after every wait, even an empty one: a
    // signal to end arrives as no event at all.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(INACTIVE_WAIT_MS)) != 0) dispatch(event);
    dispatch_pending();
  }
  return !layer.app.quit_requested;
}
