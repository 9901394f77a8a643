// Hang-up, interrupt, termination and quit from the terminal end the game
// as closing its window does: each is turned into SDL's quit event by the
// message pump. They are taken over as the program's very first step, so
// that none of them takes its default action (a core file for SIGQUIT)
// while the game starts.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Catches the four signals where they still have their default action (a
// signal the user chose to ignore, as under nohup, stays ignored), unless
// SDL was told to leave signals alone, and unblocks those it caught: one
// that came while they were blocked is taken at once.
void quit_signals_start();
// Gives the signals back the action they had before.
void quit_signals_end();
// True once after one of the signals arrived.
bool take_quit_signal();

}  // namespace luna_internal
