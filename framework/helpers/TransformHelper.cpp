/*
 * Animates a transform's uniform scale along a curve, and wraps a transform in a new parent that
 * can be animated in its place. Both scale functions share StartScaleTween; the async one also
 * waits for the tween's completion callback.
 */
#include "framework/helpers/TransformHelper.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TweenHandle.h"
#include "engine/tasks/Tweens.h"

namespace Solvane::Helpers {

namespace {

// The curve is copied into the tween, so the caller's curve may go away meanwhile.
engine::TweenHandle StartScaleTween(engine::Transform* transform, const engine::AnimationCurve& curve, float duration,
                                    float min, float max) {
  // Applies the starting scale at once, without waiting for the tween's first update.
  transform->setLocalScale(engine::Vector3(min, min, min));
  engine::Ref<engine::Transform> target(transform);
  auto setter = [target, curve, min, max](float t) {
    // The target may be destroyed while the tween is still running.
    if (target == nullptr) return;
    // Clamping keeps the scale between min and max even where the curve overshoots: min 1, max 3
    // and a curve value of 0.5 give 2, while 1.2 gives 3.
    float s = min + (max - min) * engine::Mathf::Clamp01(curve.Evaluate(t));
    target->setLocalScale(engine::Vector3(s, s, s));
  };
  // Linear easing leaves the curve as the only thing that shapes the motion.
  return engine::Tweens::Float(transform, 0, 1, duration, setter).SetEase(engine::Ease::Linear);
}

}  // namespace

void TransformHelper::ScaleCurve(const engine::Ref<engine::Transform>& transform, const engine::AnimationCurve& curve,
                                 float duration, float min, float max) {
  if (transform == nullptr) return;
  StartScaleTween(transform.get(), curve, duration, min, max);
}

// Parameters are taken by value so that they live in the coroutine's frame across the suspension.
engine::Task<void> TransformHelper::ScaleCurveAsync(engine::Ref<engine::Transform> transform,
                                                    engine::AnimationCurve curve, float duration, float min,
                                                    float max) {
  if (transform == nullptr) co_return;
  engine::TaskCompletionSource<void> done;
  StartScaleTween(transform.get(), curve, duration, min, max).OnComplete([done]() mutable { done.TrySetResult(); });
  co_await done;
}

engine::Transform* TransformHelper::CreateContainerForAnimation(const engine::Ref<engine::Transform>& target,
                                                                engine::Transform*& container,
                                                                const engine::Vector3& center, bool useLocal) {
  container = engine::GameObject::Create("AnimContainer")->transform();
  // The container must join the target's parent before it is placed, because a local position is
  // relative to that parent. With useLocal, center (0, 2, 0) and a target at (1, 0, 0) put it at
  // (1, 2, 0).
  container->SetParent(target->parent(), true);
  if (useLocal)
    container->setLocalPosition(center + target->localPosition());
  else
    container->setPosition(center);
  container->setRotation(target->rotation());
  container->setLocalScale(engine::Vector3::one);
  // The target moves in last: done earlier, its parent would be the container itself and its local
  // position would be measured from there.
  target->SetParent(container, true);
  return container;
}

ENGINE_REGISTER_STATIC_CLASS(TransformHelper, EXTENSION(ScaleCurve), EXTENSION(ScaleCurveAsync),
                             EXTENSION(CreateContainerForAnimation))

}  // namespace Solvane::Helpers
