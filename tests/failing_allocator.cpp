// The replacement of the test program's operator new behind
// failing_allocator.h. Kept out of line: inlined, g++ takes the
// malloc/free pair for a mismatch with operator new.
#include "failing_allocator.h"

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace failing_allocator {

std::atomic<long> allocations_before_failure{-1};

namespace {

// Signed: a block a library took with malloc may come back through delete.
std::atomic<long long> held{0};
std::atomic<long long> peak{0};

long long size_of(void* p) {
  return static_cast<long long>(malloc_usable_size(p));
}

void count_in(void* p) {
  const long long size = size_of(p);
  const long long now = held.fetch_add(size, std::memory_order_relaxed) + size;
  long long most = peak.load(std::memory_order_relaxed);
  while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
  }
}

// Every form of delete ends here.
void release(void* p) noexcept {
  if (p != nullptr) held.fetch_sub(size_of(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

long long held_bytes() {
  return held.load(std::memory_order_relaxed);
}

long long peak_bytes() {
  return peak.load(std::memory_order_relaxed);
}

void restart_peak() {
  peak.store(held.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace failing_allocator

using failing_allocator::allocations_before_failure;
using failing_allocator::release;

[[gnu::noinline]] void* operator new(std::size_t size) {
  long left = allocations_before_failure.load(std::memory_order_relaxed);
  if (left == 0) {
    allocations_before_failure.store(-1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  if (left > 0) allocations_before_failure.store(left - 1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    failing_allocator::count_in(p);
    return p;
  }
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  release(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  release(p);
}

// Every other form goes through the same malloc and free, so that memory a
// system library takes with one form and gives back with another (the GL
// driver does) is always a matching pair, also under AddressSanitizer.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return ::operator new(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  release(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
