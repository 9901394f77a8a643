// A director whose frame is whatever the test says, for driving the real
// frame loop without the game: it creates no game object unless Init runs.
#pragma once

#include <functional>
#include <utility>

#include "flow/gamedirector.h"

class ScriptedDirector : public GameDirector {
 public:
  explicit ScriptedDirector(std::function<bool()> frame) : frame_(std::move(frame)) {}

  bool Tick() override { return frame_(); }

 private:
  std::function<bool()> frame_;
};
