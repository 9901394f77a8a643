// Hang-up and quit from the terminal end the game as a termination request
// does: SDL turns SIGINT and SIGTERM into a quit event, and these two are
// turned into the same event by the message pump.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Catches SIGHUP and SIGQUIT where they still have their default action
// (a signal the user chose to ignore, as under nohup, stays ignored), unless
// SDL was told to leave signals alone.
void quit_signals_start();
// Gives both signals back the action they had before.
void quit_signals_end();
// True once after one of the two signals arrived.
bool take_quit_signal();

}  // namespace luna_internal
