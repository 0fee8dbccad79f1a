#include "support/HeapCalls.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<int64_t> all{0};
std::atomic<int64_t> sdl{0};

void Count() { all.fetch_add(1, std::memory_order_relaxed); }

void* SdlMalloc(size_t size) {
  sdl.fetch_add(1, std::memory_order_relaxed);
  return malloc(size);
}
void* SdlCalloc(size_t count, size_t size) {
  sdl.fetch_add(1, std::memory_order_relaxed);
  return calloc(count, size);
}
void* SdlRealloc(void* p, size_t size) {
  sdl.fetch_add(1, std::memory_order_relaxed);
  return realloc(p, size);
}
void SdlFree(void* p) { free(p); }

}  // namespace

// The program's own allocator entry points, forwarding to the C library's.
extern "C" {
void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace bench {

void HeapCalls::Install() { SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree); }

HeapCount HeapCalls::Now() { return {all.load(), sdl.load()}; }

}  // namespace bench
