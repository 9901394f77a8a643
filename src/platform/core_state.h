// State of the application frame shared by the window, message pump,
// pacing, device and test seam files. Only src/platform/ includes this.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "platform/layer_only.h"
#include "platform/not_copyable.h"
#include "platform/web/page_pacing.h"

namespace luna_internal {

// What Luna::Init passed before the window existed.
struct AppSettings {
  // Names the window, the lock and every warning; empty until Init sets it.
  std::string application_name;
  int screen_width = 640;
  int screen_height = 480;
  bool windowed = true;
  unsigned long use_options = 0;
  unsigned long work_memory_bytes = 0;
  bool work_memory_checking = false;
};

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
  SDL_Renderer* renderer = nullptr;
  // Render driver asked for by a test ("" = the layer's preference order).
  std::string forced_render_driver;
  // The offscreen and dummy video drivers have no notion of focus.
  bool headless_video = false;
  bool full_screen = false;
  bool quit_requested = false;
  bool input_started = false;
  bool sound_started = false;
  // Luna::Start failed: the program ends with a failure status.
  bool start_failed = false;
  long message_loop_calls = 0;
  // Performance counter at the end of the previous frame (0 = none yet).
  Uint64 last_frame_end = 0;
  bool pacing_enabled = true;
  // Chosen by the game through Luna::SetHeadless and Luna::SetExitCode.
  bool headless = false;
  int exit_code = 0;
  // The process's command line, kept for Luna::GetArgument.
  int argc = 0;
  char** argv = nullptr;
  long draw_calls_this_frame = 0;
  // In a browser the page's frame callback holds the frames while the tab
  // is hidden: the message pump must never wait, as nothing could wake it.
  bool page_holds_frames = false;
  PageLoop page;
};

// The data folders of LunaFile.
struct FileLayer {
  std::string program_folder;  // with a trailing '/', or empty if unknown
  std::string root;            // with a trailing '/', or empty if unknown
  std::map<int, std::string> folders;
};

// Window and base services: SDL video and the window, with the settings of
// Luna::Init. False, with the reason in `error`, when no window can be made.
bool window_start(char const* video_driver, std::string& error);
void window_end();

// Creates the renderer for the window (the video device of Luna::Start).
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

// File layer: remembers the program's own folder as the data root.
void file_start();
// Points the data root at an absolute folder (test fixtures).
void set_data_root(const std::string& folder);

}  // namespace luna_internal
