// What the benchmark programs share: the layer started on the CPU path
// with pacing off, and the program's own processor time.
#pragma once

#include <sys/resource.h>

#include <cstdio>

#include "platform/luna.h"
#include "platform/luna_test.h"

namespace bench_start {

// Boots the layer and starts it on the CPU path, headless; false (with a
// line naming `program`) when it cannot start. Pacing is left off, so
// frames run back to back.
inline bool start_cpu_path(const char* program) {
  LunaTest::BootOptions boot;
  boot.render_driver = "cpu";
  boot.video_driver = "offscreen";
  if (!LunaTest::Boot(boot) || !Luna::Start()) {
    std::fprintf(stderr, "%s: the CPU path cannot start\n", program);
    return false;
  }
  LunaTest::SetPacing(false);
  return true;
}

// User plus system time of the whole program so far, in milliseconds.
inline double processor_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace bench_start
