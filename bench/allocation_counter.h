// Every allocation a benchmark program makes is counted, so that each
// measurement can report how many allocations its work needs.
#pragma once

#include <atomic>

namespace allocation_counter {

// Allocations through operator new since the program started.
extern std::atomic<long> allocations;

}  // namespace allocation_counter
