#pragma once
// Harness lengths and seeds from the environment: the CI default unless the variable is set.
#include <cstdlib>

namespace testsupport {

inline int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

}  // namespace testsupport
