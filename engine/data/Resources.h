#pragma once
// Loading by name from assets/resources/: "Systems" is resources/Systems.template.json (a
// template root) or else resources/Systems.asset.json. An absent name gives a null handle and
// logs nothing; a file that exists but cannot be read throws DataError.
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Resources {
 public:
  static Ref<Object> Load(const std::string& name);
  template <class T>
  static Ref<T> Load(const std::string& name) {
    return Load(name).template As<T>();
  }
};

}  // namespace engine
