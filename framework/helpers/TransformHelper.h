#pragma once
// A curve-driven uniform scale tween and a pivot container for animating an object about a
// chosen centre.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/AnimationCurve.h"
#include "engine/tasks/Task.h"

namespace Solvane::Helpers {

class TransformHelper {
 public:
  // Jumps to scale `min`, then scales uniformly to min + (max - min) * curve(t), the curve
  // value clamped to [0, 1], over `duration` of game time. Nothing for a dead transform.
  static void ScaleCurve(const engine::Ref<engine::Transform>& transform, const engine::AnimationCurve& curve,
                         float duration, float min = 0, float max = 1);
  // The same; ends when the tween completes (at once for a dead transform).
  static engine::Task<void> ScaleCurveAsync(engine::Ref<engine::Transform> transform, engine::AnimationCurve curve,
                                            float duration, float min = 0, float max = 1);

  // A new "AnimContainer" beside `target` at `center` (relative to the target's local place
  // when `useLocal`), holding `target` with its world pose kept. The caller owns the container.
  static engine::Transform* CreateContainerForAnimation(const engine::Ref<engine::Transform>& target,
                                                        engine::Transform*& container, const engine::Vector3& center,
                                                        bool useLocal = true);
};

}  // namespace Solvane::Helpers
