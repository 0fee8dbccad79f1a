#pragma once
// A routine wait of some seconds of game time. It holds no progress of its own, so one
// instance serves any number of routines; Cached() hands out one shared instance per duration.
#include <cstddef>

namespace engine {

class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  float seconds() const { return seconds_; }

  // The same instance for every call with exactly this value; never freed. Thread-safe.
  static const WaitForSeconds& Cached(float seconds);
  static size_t CachedCount();

 private:
  float seconds_;
};

}  // namespace engine
