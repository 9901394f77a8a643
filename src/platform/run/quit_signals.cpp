#include "platform/run/quit_signals.h"

#include <SDL.h>
#include <pthread.h>

#include <csignal>

namespace {

// SDL would catch SIGINT and SIGTERM itself, but only once its events
// start: the game takes them first, with the two SDL leaves alone.
constexpr int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT};
constexpr int QUIT_SIGNAL_COUNT = sizeof(QUIT_SIGNALS) / sizeof(QUIT_SIGNALS[0]);

volatile std::sig_atomic_t quit_signalled = 0;
struct sigaction previous[QUIT_SIGNAL_COUNT];
bool caught[QUIT_SIGNAL_COUNT] = {};

// Only a flag is set here: nothing else is safe inside a signal handler.
void on_quit_signal(int) {
  quit_signalled = 1;
}

// A signal blocked by whoever started the program would wait for ever;
// caught, it is the game's to take.
void unblock_caught() {
  sigset_t caught_signals;
  sigemptyset(&caught_signals);
  for (int i = 0; i < QUIT_SIGNAL_COUNT; ++i) {
    if (caught[i]) sigaddset(&caught_signals, QUIT_SIGNALS[i]);
  }
  pthread_sigmask(SIG_UNBLOCK, &caught_signals, nullptr);
}

}  // namespace

namespace luna_internal {

void quit_signals_start() {
  if (SDL_GetHintBoolean(SDL_HINT_NO_SIGNAL_HANDLERS, SDL_FALSE)) return;
  for (int i = 0; i < QUIT_SIGNAL_COUNT; ++i) {
    if (caught[i] || sigaction(QUIT_SIGNALS[i], nullptr, &previous[i]) != 0) continue;
    if (previous[i].sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    caught[i] = sigaction(QUIT_SIGNALS[i], &action, nullptr) == 0;
  }
  unblock_caught();
}

void quit_signals_end() {
  for (int i = 0; i < QUIT_SIGNAL_COUNT; ++i) {
    if (caught[i]) sigaction(QUIT_SIGNALS[i], &previous[i], nullptr);
    caught[i] = false;
  }
  quit_signalled = 0;
}

bool take_quit_signal() {
  if (quit_signalled == 0) return false;
  quit_signalled = 0;
  return true;
}

}  // namespace luna_internal
