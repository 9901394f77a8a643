#include "program/game_setup.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "replay/replay_session.h"
#include "shell/basicsystem.h"

void SetUpGame(BasicSystem& basic, GameDirector& director, ReplaySession& session) {
  basic.Init();
  basic.SetReplaySession(&session);
  director.SetBasicSystem(&basic);
  LunaMath::SetSeed(session.Seed());
  director.Init();
}
