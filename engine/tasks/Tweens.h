#pragma once
// Starting tweens, and the manager that steps them in the frame's tween phase. Every factory
// returns a running tween (default ease OutQuad, one loop, game time) whose settings the
// handle can still change before its first step.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/tasks/TweenHandle.h"
#include "engine/tasks/ValueTween.h"

namespace engine {

class Object;
class Transform;

class Tweens {
 public:
  static TweenHandle LocalScale(Transform* target, const Vector3& end, float duration);
  static TweenHandle LocalScale(Transform* target, float uniformEnd, float duration);
  static TweenHandle Position(Transform* target, const Vector3& end, float duration);
  static TweenHandle LocalPosition(Transform* target, const Vector3& end, float duration);
  static TweenHandle LocalX(Transform* target, float end, float duration);
  // Swings the local scale by `punch` and back: `vibrato` half-swings that die away; elasticity
  // 0 keeps the swings on the punch's side, 1 swings as far back. Linear unless eased.
  static TweenHandle PunchScale(Transform* target, const Vector3& punch, float duration, int vibrato = 10,
                                float elasticity = 1);
  // A float from `from` to `to` handed to `setter`; `target` (optional) bounds its life.
  static TweenHandle Float(const Object* target, float from, float to, float duration,
                           std::function<void(float)> setter);

  // Any value through a getter and a setter: how the UI drives fill amounts and anchored
  // positions. `target` (optional) bounds the tween's life.
  template <class T>
  static TweenHandle To(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter,
                        const T& end, float duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
    tween->duration = duration;
    tween->SetTarget(target);
    return Add(std::move(tween));
  }

  // Takes over a configured tween of any kind and steps it from the next frame.
  static TweenHandle Add(std::shared_ptr<Tween> tween);
  // Kills every tween of `target`; returns how many.
  static int KillAll(const Object* target, bool complete = false);
  static size_t ActiveCount();

  static void RunFrame();
  static void Shutdown();
  static void EnsureInstalled();
};

}  // namespace engine
