// program/: the program's run around the game's frame: the command line,
// the start of a run and the frame loop, above the game and its replays.

// The frame loop: the only place that says in which order a frame's steps
// run, and what comes before and after the loop. The program, the tests,
// the soak and the benchmarks all step the game through it.
#pragma once

class BasicSystem;
class GameDirector;
class KeptHighScore;
class ReplaySession;

// Pumps the window's messages, waits out the frame, presents the previous
// picture, then runs one frame of the game. False when the program is to
// end: the window closed, Escape, or the director asked to stop (in which
// case this frame's quads are not handed to the batches).
bool RunFrame(BasicSystem& basic, GameDirector& director);

// RunFrame, then the frame's pad bits and the director's digest handed to
// the session; the count of sounds started begins again for the next
// frame's digest. False when either asks the program to end.
bool RunSessionFrame(BasicSystem& basic, GameDirector& director, ReplaySession& session);

// The whole run of the game on objects its caller owns: starts the library,
// loads the assets, wires the director with the session's seed in force and
// runs RunSessionFrame in the library's frame loop (Luna::RunFrames); then
// releases the assets and ends the library. When the library cannot start,
// nothing is loaded and no frame runs. False when the session ended badly
// (a replay that differed or ran short, a recording that could not be
// written: at the start, before any frame, it is written once empty). In
// a browser the frame loop never returns here: the page's frame callback
// runs the same steps. With `kept`, the high score is kept after every
// frame while the player's setting asks for it.
bool RunGame(BasicSystem& basic, GameDirector& director, ReplaySession& session,
             KeptHighScore* kept = nullptr);
