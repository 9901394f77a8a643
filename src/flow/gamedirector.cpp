#include "flow/gamedirector.h"

// Until the game objects exist the director only keeps the loop running.
GameDirector::GameDirector() : basic_system(nullptr) {}

GameDirector::~GameDirector() = default;

void GameDirector::SetBasicSystem(BasicSystem* system) { basic_system = system; }

void GameDirector::Init() {}

bool GameDirector::Tick() { return true; }
