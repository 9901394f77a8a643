#include "platform/run/fatal_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <thread>

#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/run/run_state.h"

namespace {

using luna_internal::run_state;

constexpr int EXIT_FAILED = 1;

// What went wrong, for the one line: the exception's own words.
std::string uncaught_reason() {
  try {
    const std::exception_ptr uncaught = std::current_exception();
    if (uncaught) std::rethrow_exception(uncaught);
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& fault) {
    return std::string("the program failed: ") + fault.what();
  } catch (...) {
  }
  return "the program failed";
}

void on_terminate() {
  // Only the frames' own thread may run the game's end step; a fault on
  // another thread (the sound's) ends as it always did.
  if (std::this_thread::get_id() != run_state.frames_thread) {
    if (run_state.previous_terminate != nullptr) run_state.previous_terminate();
    std::abort();
  }
  luna_internal::end_at_once(uncaught_reason().c_str());
}

}  // namespace

namespace luna_internal {

void end_at_once(char const* why) {
  if (run_state.ending_at_once) _exit(EXIT_FAILED);
  run_state.ending_at_once = true;
  warn("%s", why);
  if (run_state.finish != nullptr) run_state.finish(run_state.finish_context);
  // Before Luna::RunFrames, or a game whose end step left it running: the
  // sound thread must not outlive what it mixes from.
  Luna::End();
  std::fflush(nullptr);
  _exit(EXIT_FAILED);
}

FatalEndWhileFramesRun::FatalEndWhileFramesRun(void (*finish)(void* context), void* context) {
  run_state.finish = finish;
  run_state.finish_context = context;
  run_state.frames_thread = std::this_thread::get_id();
  run_state.previous_terminate = std::set_terminate(on_terminate);
}

FatalEndWhileFramesRun::~FatalEndWhileFramesRun() {
  std::set_terminate(run_state.previous_terminate);
  run_state.finish = nullptr;
  run_state.finish_context = nullptr;
}

}  // namespace luna_internal
