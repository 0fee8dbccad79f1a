#pragma once
// Counts heap allocations in a benchmark program: every malloc-family call of the process
// (the program replaces the C library's allocator entry points), and among them those SDL makes
// through its own allocator hooks. Call HeapCalls::Install() first thing in main, before SDL
// allocates anything.
#include <cstdint>

namespace bench {

struct HeapCount {
  int64_t all = 0;  // malloc, calloc, realloc and the aligned forms, from anyone
  int64_t sdl = 0;  // the part SDL asked for
  HeapCount operator-(const HeapCount& o) const { return {all - o.all, sdl - o.sdl}; }
};

class HeapCalls {
 public:
  static void Install();
  static HeapCount Now();
  // Between the two, every allocation's call stack is kept; Report prints the most frequent
  // callers (the program is linked with its symbols exported, so they have names).
  static void StartTrace();
  static void StopTraceAndReport(int top);
};

}  // namespace bench
