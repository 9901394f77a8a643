// A director for measuring programs: the frame runs through the program's
// own RunFrame, and the director notes when its step began and ended, just
// after the present and the drawing of the previous picture. By default
// the step is the real game's.
#pragma once

#include <chrono>

#include "flow/gamedirector.h"

class StampedDirector : public GameDirector {
 public:
  using Clock = std::chrono::steady_clock;

  bool Tick() override {
    step_begun = Clock::now();
    const bool going_on = Step();
    step_ended = Clock::now();
    return going_on;
  }

  double step_microseconds() const {
    return std::chrono::duration<double, std::micro>(step_ended - step_begun).count();
  }

  Clock::time_point step_begun{};
  Clock::time_point step_ended{};

 protected:
  virtual bool Step() { return GameDirector::Tick(); }
};
