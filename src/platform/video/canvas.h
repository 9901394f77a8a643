// The CPU canvas's picture: the 640x480 frame the batches are composited
// into, shown through the window surface of video_state's window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/video/raster.h"

namespace luna_internal {

// The picture's bars and a frame not drawn into yet.
constexpr std::uint32_t CANVAS_BAR_COLOUR = 0xFF000000;

// A frame is drawn straight into the window surface when the surface is
// the picture's size and holds ARGB-ordered words; otherwise into `pixels`,
// which each present shows (window_picture.h).
struct Canvas : NotCopyable {
  // ARGB words, row by row; made when a frame is first drawn there.
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  // The window surface the last frame was drawn into; null: into pixels.
  SDL_Surface* direct = nullptr;
  void* direct_pixels = nullptr;  // its pixels then, to tell a remade one
  bool frame_begun = false;       // drawn into since the last present
  // The picture this frame is drawn into still holds the last frame: the
  // same one as then, not made anew since.
  bool holds_last_frame = false;
  bool drew_into_pixels = false;  // the last frame was drawn into pixels
  // What the last present sent to the window, in its pixels.
  std::vector<SDL_Rect> sent;
};

// Sizes the picture to the screen size of Luna::SetScreenInfo; false when
// the window has no surface to show it on.
bool canvas_start(Canvas& canvas);
// Where the current frame is drawn; the first drawing after a present
// chooses it.
RasterTarget canvas_target(Canvas& canvas);
// Shows the picture in the window: scaled by the largest whole factor that
// fits (at least 1), centred, with black bars around it. `changed`: the
// parts of the picture that differ from what the window shows, sent alone
// where the picture is the window surface itself (elsewhere, and when
// the picture is not the one shown last, all of it is sent).
bool canvas_present(Canvas& canvas, const std::vector<SDL_Rect>& changed);
// A surface whose words keep red, green and blue where ARGB words have
// them (the top byte alpha or unused).
bool holds_argb_words(const SDL_Surface* surface);
// Row y of a surface's pixels, as words.
std::uint32_t* surface_row(SDL_Surface* surface, int y);
// The picture last drawn, as ARGB words row by row; false when it is gone
// (the window surface it was drawn into was made anew).
bool canvas_read(const Canvas& canvas, std::vector<unsigned long>& argb);

}  // namespace luna_internal
