// platform/video/: the window, the drawing backends and their choice, sprite
// batches, textures, the held picture; here what the run asks of it.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// SDL video and the window, with the settings of Luna::Init. False, with
// the reason in `error`, when no window can be made.
bool window_start(char const* video_driver, std::string& error);
void window_end();

// The window scale asked for, lowered to the largest whole scale at which
// the window fits the desktop's usable area (with a warning when it is).
// Needs SDL's video started.
int fitted_window_scale();
// Gives the window the icon of the settings, if any; a warning when it
// cannot be read.
void apply_window_icon();

// Decides the drawing path from what was asked (the layer's --renderer
// option or a test, then SDL_RENDER_DRIVER) and what the machine has (a
// GPU's render node), and makes its backend, video_state.drawing. Called
// before the window is made: only the GPU renderer wants it ready for
// OpenGL.
void choose_draw_path();
// Starts the backend chosen; a GPU renderer chosen for a render node alone
// that finds no GPU gives way to the CPU canvas, on a window made anew.
bool start_chosen_drawing();
// Makes the window again without OpenGL (the GPU path found no GPU).
bool window_remake_without_gl();

// Starts the drawing path for the window (the video device of Luna::Start).
bool device_start();
void device_end();

// Textures and sprite batches die with the drawing backend.
void release_all_textures();
void release_all_sprites();

// The offscreen and dummy video drivers: nothing is shown, nothing waits.
bool is_headless_driver(char const* driver);

// True while the window has the input focus and is not minimised; a window
// of the headless drivers, which know no focus, always counts as active.
bool window_has_focus();

}  // namespace luna_internal
