/*
 * Wires the service and the director in an order that seeds last before director.Init, so numbers
 * drawn while assets load cannot shift the run.
 */
#include "program/game_setup.h"

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "shell/basicsystem.h"

void SetUpGame(BasicSystem& basic, GameDirector& director, uint64_t seed, PadSource* pads,
               const PlayRules& rules) {
  basic.Init();
  basic.SetPadSource(pads);
  director.SetBasicSystem(&basic);
  director.SetPlayRules(rules);
  LunaMath::SetSeed(seed);
  director.Init();
}
