// One pass of the frame loop: the only place that says in which order a
// frame's steps run. The program, the tests, the soak and the benchmarks all
// step the game through it.
#pragma once

class BasicSystem;
class GameDirector;

// Frames per second that every timer of the game counts.
constexpr long FRAMES_PER_SECOND = 60;

// Pumps the window's messages, waits out the frame, presents the previous
// picture, then runs one frame of the game. False when the program is to
// end: the window closed, Escape, or the director asked to stop (in which
// case this frame's quads are not handed to the batches).
bool RunFrame(BasicSystem& basic, GameDirector& director);
