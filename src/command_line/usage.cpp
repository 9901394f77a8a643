/*
 * Defines the help text as one constant string, laid out in columns and ready to print as it is.
 * It is plain data: neither the option table nor the window scale limit is read here, so a change
 * to either has to be carried into the wording by hand.
 */
#include "command_line/command_line.h"

namespace command_line {

// Adjacent literals join into one string, so each line carries its own newline. The header's
// extern declaration gives this const pointer external linkage; without that include it would be
// private to this file.
char const* const USAGE =
    "usage: velquor [--fullscreen] [--window-scale N]\n"
    "               [--record FILE | --replay FILE | --verify-replay FILE]\n"
    "               [--renderer gpu|cpu] [--verbose] [--help] [--version]\n"
    "\n"
    "Keys:\n"
    "  Left, Right           move the ship\n"
    "  Z, Space, Enter       fire; start a game on the title\n"
    "  P                     pause or resume play\n"
    "  F1                    full screen on or off\n"
    "  Escape                quit\n"
    "\n"
    "Gamepad:\n"
    "  stick or D-pad        move the ship\n"
    "  south button (1)      fire; start a game on the title\n"
    "  Start                 start a game on the title; pause or resume play\n"
    "\n"
    "Options:\n"
    "  --fullscreen          start in full screen\n"
    "  --window-scale N      a window N times 640x480 (a whole number from 1 to\n"
    "                        32; default 1); one too large for the desktop is\n"
    "                        lowered to the largest that fits\n"
    "  --record FILE         play, and record the session into FILE\n"
    "  --replay FILE         show the session recorded in FILE\n"
    "  --verify-replay FILE  play FILE unseen and check it frame by frame\n"
    "  --renderer gpu|cpu    draw with OpenGL or with the processor alone\n"
    "  --verbose             say on stderr how the picture and sound are made\n"
    "  --help                print this help and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "An option's value follows it or an '=' (--record FILE, --record=FILE).\n";

}  // namespace command_line
