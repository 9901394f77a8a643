// Any bytes through the PNG structure check, and what passes it through
// the decoder: a passed picture always decodes to its header's size or is
// refused with a reason, and the heap the decoding holds at its height
// stays within the picture's texels and row pointers, the decoder's
// budget, twice the file and a small constant (every block counted through
// the sanitizer's allocation hooks).
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdlib>

#include "platform/data/png_check.h"
#include "platform/data/png_decode.h"
#include "png_mutator.h"

namespace {

// The heap held while `counting`, from the moment it was set.
struct HeapCount {
  bool counting = false;
  long long held = 0;
  long long peak = 0;
};

HeapCount heap;

void on_malloc(const volatile void*, std::size_t size) {
  if (!heap.counting) return;
  heap.held += static_cast<long long>(size);
  heap.peak = std::max(heap.peak, heap.held);
}

void on_free(const volatile void* pointer) {
  if (heap.counting)
    heap.held -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<void*>(pointer)));
}

const bool hooks_installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;

// What a decoding may hold at once beside the file, for `header`.
long long heap_limit(const luna_internal::PngHeader& header, std::size_t size) {
  constexpr long long kSmall = 64 << 10;
  const long long texels = static_cast<long long>(header.width) * header.height;
  return texels * 4 + static_cast<long long>(header.height * sizeof(void*)) +
         static_cast<long long>(luna_internal::png_decoder_budget(header)) +
         2 * static_cast<long long>(size) + kSmall;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!hooks_installed) std::abort();
  luna_internal::PngHeader header;
  const char* damage = nullptr;
  if (!luna_internal::check_png(data, size, luna_internal::PngLimits(), header, damage)) {
    if (damage == nullptr) std::abort();
    return 0;
  }
  luna_internal::Picture picture;
  std::string reason;
  reason.reserve(160);  // the reason's own heap is not the decoding's
  heap = HeapCount{true, 0, 0};
  const bool decoded = luna_internal::decode_png(data, size, header, picture, reason);
  heap.counting = false;
  if (heap.peak > heap_limit(header, size)) std::abort();
  if (decoded) {
    if (picture.argb.size() != static_cast<std::size_t>(header.width) * header.height) std::abort();
  } else if (reason.empty() || !picture.argb.empty()) {
    std::abort();
  }
  return 0;
}
