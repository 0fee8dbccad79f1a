#pragma once
// Harness lengths and seeds from the environment: the CI default unless the variable is set.
#include <cstdlib>

// Under AddressSanitizer (GCC and clang say so differently) the harnesses run shorter.
#if defined(__SANITIZE_ADDRESS__)
#define TESTSUPPORT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTSUPPORT_ASAN 1
#endif
#endif

namespace testsupport {

inline int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

}  // namespace testsupport
