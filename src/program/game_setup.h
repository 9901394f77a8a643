// Start of a run, shared by the program and the tools that drive the game
// headless: loads the assets and prepares the director, with the replay
// session's seed in force before the director draws its first number.
#pragma once

class BasicSystem;
class GameDirector;
class ReplaySession;

void SetUpGame(BasicSystem& basic, GameDirector& director, ReplaySession& session);
