// State of the application frame shared by the window, message pump,
// pacing, device and test seam files. Only src/platform/ includes this.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/run/frame_schedule.h"
#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/web/page_pacing.h"

namespace luna_internal {

// What Luna::Init passed before the window existed.
struct AppSettings {
  // Names the window, the lock and every warning; empty until Init sets it.
  std::string application_name;
  int screen_width = 640;
  int screen_height = 480;
  bool windowed = true;
  // Asked for through Luna::SetWindowScale.
  long window_scale = 1;
  // A name in the texture folder; empty = no icon.
  std::string icon_file;
  unsigned long use_options = 0;
  unsigned long work_memory_bytes = 0;
  bool work_memory_checking = false;
};

// How frames are drawn: by an SDL renderer (OpenGL where a GPU runs it), or
// by the layer's own compositor into the window surface, with no GL at all.
enum class DrawPath { GPU, CPU };

// A browser page's frame loop (Luna::RunFrames in the web build): what it
// runs, its pacing and the frames it has run.
struct PageLoop {
  bool (*frame)(void* context) = nullptr;
  void (*finish)(void* context) = nullptr;
  void* context = nullptr;
  PagePacing pacing;
  long frames = 0;
};

// The window and the renderer on it, and the state of the frame loop.
struct AppState : NotCopyable {
  AppSettings settings;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // GPU path only
  // What was asked for: "" (the machine decides), "gpu", "cpu", or the
  // name of an SDL render driver (a test's, or SDL_RENDER_DRIVER's).
  std::string requested_renderer;
  DrawPath draw_path = DrawPath::GPU;  // chosen when the window is made
  // The SDL render driver the GPU path must use ("" = preference order).
  std::string gpu_render_driver;
  // The GPU path was chosen for a render node alone: the device checks
  // that a GPU, not a software rasteriser, runs its OpenGL.
  bool gpu_to_be_checked = false;
  // Why the path was chosen, for --verbose.
  std::string draw_path_reason;
  // Where a GPU's render node is looked for (a test points it elsewhere).
  std::string render_node_folder = "/dev/dri";
  // Luna::Start brought the video device up (either path).
  bool device_started = false;
  // --verbose: the layer says once how it draws.
  bool verbose = false;
  // The offscreen and dummy video drivers have no notion of focus.
  bool headless_video = false;
  bool full_screen = false;
  // The window's size in screen sizes: the asked scale once fitted to the
  // desktop.
  int window_scale = 1;
  bool quit_requested = false;
  bool input_started = false;
  bool sound_started = false;
  // Luna::Start failed: the program ends with a failure status.
  bool start_failed = false;
  long message_loop_calls = 0;
  // When the frames end (Luna::SyncFrame).
  FrameSchedule schedule;
  bool pacing_enabled = true;
  // Chosen by the game through Luna::SetHeadless and Luna::SetExitCode.
  bool headless = false;
  int exit_code = 0;
  bool exit_code_set = false;
  // The process's command line without the layer's own options, kept for
  // Luna::GetArgument.
  int argc = 0;
  char** argv = nullptr;
  std::vector<char*> game_arguments;
  long draw_calls_this_frame = 0;
  // Pictures shown by Luna3D::Refresh since the start.
  long presents = 0;
  // The headless drivers give no focus to lose; a test takes it instead.
  bool focus_lost_by_test = false;

  // In a browser the page's frame callback holds the frames while the tab
  // is hidden: the message pump must never wait, as nothing could wake it.
  bool page_holds_frames = false;
  PageLoop page;
};

// The data folders of LunaFile.
struct FileLayer {
  std::string program_folder;  // with a trailing '/', or empty if unknown
  // The installed data folder if there is one, else the program's folder.
  std::string data_home;  // with a trailing '/', or empty if unknown
  std::string root;       // with a trailing '/', or empty if unknown
  std::map<int, std::string> folders;
};

// Window and base services: SDL video and the window, with the settings of
// Luna::Init. False, with the reason in `error`, when no window can be made.
bool window_start(char const* video_driver, std::string& error);
void window_end();

// The window scale asked for, lowered to the largest whole scale at which
// the window fits the desktop's usable area (with a warning when it is).
// Needs SDL's video started.
int fitted_window_scale();
// Gives the window the icon of the settings, if any; a warning when it
// cannot be read.
void apply_window_icon();
// The frame loop's pacing begins: its first frame ends 1/fps s from now.
void pacing_start();

// Decides the drawing path from what was asked (the layer's --renderer
// option or a test, then SDL_RENDER_DRIVER) and what the machine has (a
// GPU's render node). Called before the window is made: only the GPU path
// makes it ready for OpenGL.
void choose_draw_path();
// True for the OpenGL renderer names of software rasterisers.
bool software_rasteriser(const std::string& gl_renderer);
// Makes the window again without OpenGL (the GPU path found no GPU).
bool window_remake_without_gl();

// Starts the drawing path for the window (the video device of Luna::Start).
bool device_start();
void device_end();

// Textures and sprite batches die with the renderer.
void release_all_textures();
void release_all_sprites();

// One line on stderr, "<application name>: <message>", printf-style.
void warn(char const* format, ...) __attribute__((format(printf, 1, 2)));

// The offscreen and dummy video drivers: nothing is shown, nothing waits.
bool is_headless_driver(char const* driver);

// Says on stderr why the program cannot go on, and also in an error box
// where a window manager can show it; returns once the box is closed.
void report_error(const std::string& message);

// File layer: finds the data folder (installed, or the program's own) and
// makes it the data root.
void file_start();
// Points the data root at an absolute folder (test fixtures).
void set_data_root(const std::string& folder);

}  // namespace luna_internal
