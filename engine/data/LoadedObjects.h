#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// What a scene or template file created: its root objects in file order, and every object and
// component by its local id.
struct LoadedObjects {
  std::vector<Ref<GameObject>> roots;
  std::unordered_map<int64_t, Ref<Object>> ids;
};

}  // namespace engine
