/*
 * Connects the game's objects and seeds the random numbers before the director's Init, which may
 * already draw on both.
 */
#include "shell/game_setup.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"
#include "shell/replay_session.h"

void SetUpGame(BasicSystem& basic, GameDirector& director, ReplaySession& session) {
  basic.Init();
  basic.SetReplaySession(&session);
  director.SetBasicSystem(&basic);
  LunaMath::SetSeed(session.Seed());
  director.Init();
}
