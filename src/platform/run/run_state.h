// The program's run: the entry, Luna::Init and Start, the frame loop with
// its message pump and pacing, quitting, the pause and the error box.
#pragma once

#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/run/frame_schedule.h"

namespace luna_internal {

struct RunState : NotCopyable {
  bool quit_requested = false;
  bool input_started = false;
  bool sound_started = false;
  // Luna::Start failed: the program ends with a failure status.
  bool start_failed = false;
  long message_loop_calls = 0;
  // When the frames end (Luna::SyncFrame).
  FrameSchedule schedule;
  bool pacing_enabled = true;
  // Chosen by the game through Luna::SetExitCode.
  int exit_code = 0;
  bool exit_code_set = false;
  // The process's command line without the layer's own options, kept for
  // Luna::GetArgument.
  int argc = 0;
  char** argv = nullptr;
  std::vector<char*> game_arguments;
  // The game's end step while Luna::RunFrames runs, for a run that must
  // end at once (end_at_once), which is then under way; the thread that
  // runs the frames, and the terminate handler it replaced.
  void (*finish)(void* context) = nullptr;
  void* finish_context = nullptr;
  bool ending_at_once = false;
  std::thread::id frames_thread;
  std::terminate_handler previous_terminate = nullptr;
  // In a browser the page's frame callback holds the frames while the tab
  // is hidden: the message pump must never wait, as nothing could wake it.
  bool page_holds_frames = false;
};

extern RunState run_state;

// Starts the asset prefetch, the window and the quit signals: everything
// the program needs before Luna::Main. False, with the reason in `error`,
// when no window can be made (and then nothing is left running). A browser
// page, which has no threads, does not prefetch.
bool run_start(char const* video_driver, bool prefetch, std::string& error);
// Ends what run_start started, the devices of Luna::Start included.
void run_end();
// The game has loaded all it loads: what the prefetch holds is dropped.
void run_first_frame();

// The frame loop's pacing begins: its first frame ends 1/fps s from now.
void pacing_start();

// Says on stderr why the program cannot go on, and also in an error box
// where a window manager can show it; returns once the box is closed.
void report_error(const std::string& message);

}  // namespace luna_internal
