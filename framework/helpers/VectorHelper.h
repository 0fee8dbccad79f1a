#pragma once
// Swizzles, partial replacement and random picks for vectors, and the mapping of a world or
// screen position into a UI rectangle's local space.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

namespace Solvane::Helpers {

class VectorHelper {
 public:
  static engine::Vector2 XY(const engine::Vector3& vector3) { return {vector3.x, vector3.y}; }
  static engine::Vector2 XZ(const engine::Vector3& vector3) { return {vector3.x, vector3.z}; }
  static engine::Vector2 YZ(const engine::Vector3& vector3) { return {vector3.y, vector3.z}; }
  static engine::Vector2 YX(const engine::Vector3& vector3) { return {vector3.y, vector3.x}; }
  static engine::Vector2 ZX(const engine::Vector3& vector3) { return {vector3.z, vector3.x}; }
  static engine::Vector2 ZY(const engine::Vector3& vector3) { return {vector3.z, vector3.y}; }

  static engine::Vector3 With(const engine::Vector3& vector3, std::optional<float> x = std::nullopt,
                              std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);

  // Between range.x and range.y, both ends included.
  static float Random(const engine::Vector2& range);
  // Each component between those of min and max, drawn x, then y, then z; `vector3` is unused.
  static engine::Vector3 RandomRange(const engine::Vector3& vector3, const engine::Vector3& min,
                                     const engine::Vector3& max);

  // The local point in the target's reference rectangle (its parent rectangle, else the root
  // canvas's) for a world position or a screen point; `uiPoint` is unused. (NaN, NaN) when the
  // point lies behind the camera, or when there is no canvas or camera to map it with.
  static engine::Vector2 TransformWorldToUIPos(const engine::Vector2& uiPoint, const engine::Vector3& position,
                                               const engine::Ref<engine::RectTransform>& target,
                                               bool isWorldPosition);
};

}  // namespace Solvane::Helpers
