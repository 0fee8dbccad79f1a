/*
 * Keeps one heap-allocated wait per distinct duration in a mutex-guarded map, so later requests
 * for a value share the first one's instance.
 */
#include "engine/tasks/WaitForSeconds.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct Cache {
  std::mutex mutex;
  std::unordered_map<float, std::unique_ptr<WaitForSeconds>> waits;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

const WaitForSeconds& WaitForSeconds::Cached(float seconds) {
  auto& c = TheCache();
  std::lock_guard lock(c.mutex);
  // A duration not seen before gets a null pointer here, which the next line fills.
  auto& slot = c.waits[seconds];
  if (!slot) slot = std::make_unique<WaitForSeconds>(seconds);
  return *slot;
}

size_t WaitForSeconds::CachedCount() {
  auto& c = TheCache();
  std::lock_guard lock(c.mutex);
  return c.waits.size();
}

}  // namespace engine
