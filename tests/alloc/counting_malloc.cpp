// Counting allocator for this test program: malloc and its relatives are
// replaced here, so every allocation in the process (the game, SDL, FreeType,
// HarfBuzz, the C++ library's operator new, which calls malloc) passes through
// a counter before reaching the C library's own allocator.
#include "alloc/counting_malloc.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<long long> g_count{0};

inline void counted() { g_count.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

namespace zev2::testing {

long long allocations() { return g_count.load(std::memory_order_relaxed); }

}  // namespace zev2::testing

extern "C" {

void* malloc(size_t size) {
  counted();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  counted();
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  counted();
  return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) {
  counted();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  counted();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;   // EINVAL
  counted();
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr && size != 0) return 12;   // ENOMEM
  *out = block;
  return 0;
}

void free(void* block) { __libc_free(block); }

}  // extern "C"
