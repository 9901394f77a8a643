// The message pump: SDL events become the window messages the game sees.
#include <SDL.h>

#include <cstdio>

#include "platform/base/layer_hooks.h"
#include "platform/base/settings.h"
#include "platform/input/input.h"
#include "platform/input/virtual_keys.h"
#include "platform/luna.h"
#include "platform/run/pause_state.h"
#include "platform/run/quit_signals.h"
#include "platform/run/run_state.h"
#include "platform/run/settings_menu.h"
#include "platform/video/held_picture.h"
#include "platform/video/video.h"

namespace {

using luna_internal::layer_hooks;
using luna_internal::pause_state;
using luna_internal::run_state;
using luna_internal::settings_menu_state;

// While it holds the game the pump waits at most this long between checks.
constexpr Uint32 INACTIVE_WAIT_MS = 50;

// Key-down lparam as a keyboard driver gives it: repeat count 1, and
// bit 30 set when the key was already down (an auto-repeat).
long key_down_lparam(const SDL_KeyboardEvent& key) {
  constexpr long REPEAT_COUNT_ONE = 1;
  constexpr long WAS_DOWN = 1L << 30;
  return REPEAT_COUNT_ONE | (key.repeat != 0 ? WAS_DOWN : 0);
}

void send_message(long msg, long wparam, long lparam) {
  if (layer_hooks.message_observer) layer_hooks.message_observer(msg, wparam, lparam);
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
  // The open menu takes the keys and buttons, Escape and the pause's too.
  if (luna_internal::settings_menu_event(event)) return;
  // Before the input service, which forgets a pad as it is pulled out.
  luna_internal::pause_event(event);
  luna_internal::input_event(event);
  if (event.type == SDL_QUIT) {
    run_state.quit_requested = true;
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
    if (SDL_PushEvent(&quit) != 1) run_state.quit_requested = true;
  }
  while (SDL_PollEvent(&event) != 0) dispatch(event);
  // SDL_PollEvent stops at the end of what it pumped; messages posted while
  // dispatching (the quit of Luna::Exit on Escape) are taken here too, so
  // that this same call already sees them.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    dispatch(event);
  }
}

// The headless drivers never report focus, so there a window is active
// (unless a hook says otherwise); in a browser the page decides.
bool window_active() {
  if (layer_hooks.window_focus) return layer_hooks.window_focus();
  return run_state.page_holds_frames || luna_internal::window_has_focus();
}

bool held(bool run_in_background) {
  if (run_state.quit_requested) return false;
  return pause_state.paused || settings_menu_state.open || (!run_in_background && !window_active());
}

// Shows the held picture where it is not on the screen as it should be:
// with the PAUSED mark when the player paused or play was on as the window
// lost focus, and again whenever the window is exposed.
void show_hold() {
  luna_internal::PauseState& pause = pause_state;
  const bool menu = settings_menu_state.open;
  const bool mark = !menu && (pause.paused || pause.allowed);
  if (!pause.exposed && mark == pause.mark_shown && menu == pause.menu_shown) return;
  luna_internal::show_held_picture(mark, menu ? luna_internal::draw_settings_menu : nullptr);
  pause.exposed = false;
  pause.picture_drawn = true;
  pause.mark_shown = mark;
  pause.menu_shown = menu;
}

// The next frame presents what is drawn now: the last frame, not the mark.
void end_hold() {
  if (pause_state.picture_drawn) luna_internal::redraw_last_frame();
  pause_state.picture_drawn = false;
  pause_state.mark_shown = false;
  pause_state.menu_shown = false;
}

// No frame runs while held; the last picture stays (show_hold). A browser
// page never waits here: its frame callback holds the frames instead.
void hold(bool run_in_background) {
  if (run_state.page_holds_frames) return;
  pause_state.exposed = false;
  long waits = 0;
  while (held(run_in_background)) {
    show_hold();
    if (layer_hooks.hold_hook) layer_hooks.hold_hook(waits++);
    SDL_Event event;
    // Pending messages are taken after every wait, even an empty one: a
    // signal to end arrives as no event at all.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(INACTIVE_WAIT_MS)) != 0) dispatch(event);
    dispatch_pending();
  }
  end_hold();
}

}  // namespace

bool Luna::WaitForMsgLoop(bool run_in_background) {
  const long call = run_state.message_loop_calls++;
  if (layer_hooks.frame_hook && !layer_hooks.frame_hook(call)) run_state.quit_requested = true;
  dispatch_pending();
  hold(run_in_background);
  return !run_state.quit_requested;
}

bool luna_internal::page_frame_held() {
  dispatch_pending();
  if (held(false)) {
    show_hold();
    return true;
  }
  end_hold();
  return false;
}
