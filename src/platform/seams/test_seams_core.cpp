// Test seams of the application frame and the drawing services.
#include <SDL.h>

#include <cstdio>

#include "platform/base/layer_hooks.h"
#include "platform/base/settings.h"
#include "platform/data/data.h"
#include "platform/data/prefetched_assets.h"
#include "platform/input/virtual_keys.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "platform/run/run_state.h"
#include "platform/seams/test_seams.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::layer_hooks;
using luna_internal::run_state;
using luna_internal::video_state;

// The event starts zeroed, so its repeat count is 0 and it passes for a fresh press. Without a
// window the window id is 0. SDL copies the event into its queue, so a local one will do.
void push_key_event(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.windowID = video_state.window != nullptr ? SDL_GetWindowID(video_state.window) : 0;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

}  // namespace

namespace LunaTest {

// The order matters: Luna::Init runs first so that the options can override what it set, and all
// of them are in place before run_start, which begins the prefetch and makes the window. A failure
// returns without cleaning up; the next Boot or Shutdown does that.
bool Boot(const BootOptions& options) {
  // Whatever an earlier run left behind goes first.
  luna_internal::reset_layer_and_seams();
  luna_internal::file_start();
  if (!Luna::Init()) {
    luna_internal::warn("the game's settings were refused");
    return false;
  }
  if (!options.audio_driver.empty()) {
    // Override priority makes the test's driver win over one named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.audio_driver.c_str(), SDL_HINT_OVERRIDE);
  }
  // Assigned even when empty, unlike the options around it, which then keep the value already set.
  video_state.requested_renderer = options.render_driver;
  if (!options.render_node_folder.empty())
    video_state.render_node_folder = options.render_node_folder;
  if (options.window_scale != 0) Luna::SetWindowScale(options.window_scale);
  if (!options.data_root.empty()) luna_internal::set_data_root(options.data_root);
  std::string error;
  if (!luna_internal::run_start(options.video_driver.c_str(), options.prefetch, error)) {
    luna_internal::warn("%s", error.c_str());
    return false;
  }
  return true;
}

void Shutdown() {
  luna_internal::reset_layer_and_seams();
}

void SetDataRoot(const std::string& folder) {
  luna_internal::set_data_root(folder);
}

// False before the device has started, with the outputs untouched.
bool ReadPixels(std::vector<unsigned long>& argb, int& width, int& height) {
  if (!video_state.device_started) return false;
  return video_state.drawing->read_picture(argb, width, height);
}

std::string DrawPath() {
  if (!video_state.device_started) return "";
  return video_state.drawing->name();
}

long DrawCallsThisFrame() {
  return video_state.draw_calls_this_frame;
}

long Presents() {
  return video_state.presents;
}

void PushWindowExposed() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = video_state.window != nullptr ? SDL_GetWindowID(video_state.window) : 0;
  SDL_PushEvent(&event);
}

void SetPacing(bool enabled) {
  run_state.pacing_enabled = enabled;
}

// A deadline of 0 stands for no frame scheduled yet.
bool FrameScheduled() {
  return run_state.schedule.Deadline() != 0;
}

void SetFrameHook(std::function<bool(long frame)> hook) {
  layer_hooks.frame_hook = std::move(hook);
}

void SetHoldHook(std::function<void(long wait)> hook) {
  layer_hooks.hold_hook = std::move(hook);
}

// The hook answers in place of the window system, so no real window has to lose its focus.
void SetFocusLost(bool lost) {
  if (lost) {
    layer_hooks.window_focus = [] { return false; };
  } else {
    // The window system answers again.
    layer_hooks.window_focus = nullptr;
  }
}

void SetMessageObserver(std::function<void(long msg, long wparam, long lparam)> observer) {
  layer_hooks.message_observer = std::move(observer);
}

// Queues the press and the release together, with the same modifiers. A virtual key that has no
// SDL key queues nothing.
void PushKey(long virtual_key, bool alt_held) {
  const SDL_Keycode key = luna_internal::key_of_virtual_key(virtual_key);
  if (key == SDLK_UNKNOWN) return;
  const Uint16 modifiers = alt_held ? KMOD_LALT : KMOD_NONE;
  push_key_event(SDL_KEYDOWN, key, modifiers);
  push_key_event(SDL_KEYUP, key, modifiers);
}

bool IsFullScreen() {
  return video_state.full_screen;
}

// Zeroed first, so without a window the size reads 0 by 0.
void WindowSize(int& width, int& height) {
  width = 0;
  height = 0;
  if (video_state.window != nullptr) SDL_GetWindowSize(video_state.window, &width, &height);
}

void ResizeWindow(int width, int height) {
  if (video_state.window != nullptr) SDL_SetWindowSize(video_state.window, width, height);
}

// Like ReadPixels, but through the drawing path's read_window instead of read_picture.
bool ReadWindow(std::vector<unsigned long>& argb, int& width, int& height) {
  if (!video_state.device_started) return false;
  return video_state.drawing->read_window(argb, width, height);
}

}  // namespace LunaTest
