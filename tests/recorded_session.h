// A session recorded through the game's own recorder in a headless layer,
// its keys set frame by frame as a player would press them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "flow/gamedirector.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "program/frame.h"
#include "program/game_setup.h"
#include "replay/replay_session.h"
#include "shell/basicsystem.h"

// Records `frames` frames of play from `seed` by `rules` into `file`;
// `press(frame)` sets the keys held in that frame.
inline void RecordSession(const std::string& file, uint64_t seed, const PlayRules& rules,
                          long frames, const std::function<void(long)>& press) {
  ASSERT_TRUE(LunaTest::Boot());
  Luna::SetHeadless(true);
  LunaTest::SetPacing(false);
  ASSERT_TRUE(Luna::Start());
  LunaTest::InjectInput(true);
  {
    BasicSystem basic;
    GameDirector director;
    ReplaySession session;
    ASSERT_TRUE(session.StartRecording(file, seed, rules));
    SetUpGame(basic, director, session.Seed(), &session, session.Rules());
    for (long frame = 0; frame < frames; ++frame) {
      press(frame);
      ASSERT_TRUE(RunSessionFrame(basic, director, session));
    }
    ASSERT_TRUE(session.Finish());
    basic.Release();
  }
  LunaTest::ClearInput();
  LunaTest::InjectInput(false);
  Luna::End();
  LunaTest::Shutdown();
}
