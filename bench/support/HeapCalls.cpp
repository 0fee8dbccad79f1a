/*
 * Replaces the C library's allocation functions with ones that count each request and forward it.
 * SDL's hooks add to SDL's own tally and then call the same replacements, so an SDL allocation
 * shows in both numbers. While a trace runs, Count also stores the call stack, and the report
 * groups the stacks by their first telling caller. The stack list has no lock, so a trace needs
 * the allocations to come from one thread at a time.
 */
#include "support/HeapCalls.h"

#include <SDL.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern "C" {
// glibc's allocator under its internal names. Forwarding to plain malloc would come straight back
// to the replacements below.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

// Relaxed increments are enough for these tallies, as no other data is ordered by them.
std::atomic<int64_t> all{0};
std::atomic<int64_t> sdl{0};

constexpr int kDepth = 10;
using Stack = std::array<void*, kDepth>;
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;
// A pointer that starts null needs no constructor, so allocations made before main can pass
// through Count. It must be set before tracing becomes true.
std::vector<Stack>* traces = nullptr;

void Count() {
  all.fetch_add(1, std::memory_order_relaxed);
  if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
  inTrace = true;  // backtrace and the list allocate too
  Stack stack{};
  backtrace(stack.data(), kDepth);
  traces->push_back(stack);
  inTrace = false;
}

// A C name such as main does not demangle and is used as it is; an address without an exported
// symbol gives "?".
std::string Name(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_sname) return "?";
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : info.dli_sname;
  free(demangled);
  return name.size() > 110 ? name.substr(0, 110) + "..." : name;
}

// The first caller that is not the allocator, the standard library or a shared pointer.
bool Plumbing(const std::string& name) {
  // rfind at position 0 is a starts-with test. "void std::" catches library templates, whose
  // demangled names begin with the return type, and "?" skips frames without a name.
  for (const char* prefix : {"?", "malloc", "calloc", "realloc", "operator new", "std::", "__gnu_cxx", "void std::",
                             "SDL_", "nlohmann"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name.find("Count()") != std::string::npos;
}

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
// Frees are not counted: the numbers are allocations made, not blocks alive.
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
// Reports failure through its return value and leaves *out untouched.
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

void HeapCalls::StartTrace() {
  inTrace = true;
  if (!traces) traces = new std::vector<Stack>;
  traces->clear();
  traces->reserve(1 << 16);
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder now
  inTrace = false;
  // Switched on last, because Count uses the list without checking it.
  tracing = true;
}

void HeapCalls::StopTraceAndReport(int top) {
  tracing = false;
  inTrace = true;
  std::map<std::string, int> byCaller;
  for (const Stack& stack : *traces) {
    std::string where = "?";
    // Slots 0 and 1 are normally Count and the allocator entry point, so callers start at 2. A
    // null slot marks the end of a stack shorter than kDepth.
    for (int i = 2; i < kDepth && stack[i]; ++i) {
      std::string name = Name(stack[i]);
      if (Plumbing(name)) continue;
      where = name;
      // The caller's caller too, which tells most call sites apart.
      if (i + 1 < kDepth && stack[i + 1]) where += "  <-  " + Name(stack[i + 1]);
      break;
    }
    ++byCaller[where];
  }
  std::vector<std::pair<int, std::string>> sorted;
  for (auto& [where, n] : byCaller) sorted.emplace_back(n, where);
  // Sorting through reverse iterators puts the largest first: counts 3, 9, 5 print as 9, 5, 3.
  std::sort(sorted.rbegin(), sorted.rend());
  std::fprintf(stderr, "%zu allocations traced; by first caller:\n", traces->size());
  for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i)
    std::fprintf(stderr, "%7d  %s\n", sorted[static_cast<size_t>(i)].first, sorted[static_cast<size_t>(i)].second.c_str());
  inTrace = false;
}

}  // namespace bench
