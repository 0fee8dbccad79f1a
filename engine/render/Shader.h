#pragma once
// Shader property names as numbers, so hot code compares ints. Ids are handed out in order of
// first use and stay fixed for the run.
#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  static int PropertyToID(std::string_view name);
  // Empty for an id that was never handed out.
  static std::string PropertyName(int id);
};

}  // namespace engine
