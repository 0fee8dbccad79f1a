/*
 * Turns one-off transform tweens into awaitable tasks and endless pulses into handles. The
 * awaitable presets build a tween, pass it to AwaitCompletion and resume when it completes; the
 * pulses return their handle after RestoreOnKill has attached the way back to the starting scale.
 * Only the button press reads the shared settings, so they must be installed through Initialize
 * before the first press.
 */
#include "framework/arttoolkit/Animations.h"

#include <stdexcept>
#include <utility>

#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Tweens.h"

namespace Solvane::ArtToolkit {

using engine::Ease;
using engine::LoopType;
using engine::TimeMode;
using engine::Transform;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector3;

namespace {

TimeMode ClockOf(bool ignoreTimeScale) { return ignoreTimeScale ? TimeMode::Unscaled : TimeMode::Scaled; }

}  // namespace

engine::Task<> Animations::AwaitCompletion(TweenHandle tween) {
  // Only completion signals: a killed tween leaves the awaiting preset pending, by design.
  engine::TaskCompletionSource<> done;
  // The callback works on its own copy of the source, so this relies on copies sharing one state.
  tween.OnComplete([done]() mutable { done.TrySetResult(); });
  co_await done;
}

void Animations::ButtonClick(Transform* target, std::function<void()> onComplete, bool ignoreTimeScale) {
  // The callback moves into the continuation because this method returns before the press ends;
  // the default null one is tested there.
  engine::Tasks::OnSuccess(ButtonClickAsync(target, ignoreTimeScale), [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

engine::Task<> Animations::ButtonClickAsync(Transform* target, bool ignoreTimeScale) {
  const Vector3 startScale = target->localScale();
  AnimationsConfigsSO* configs = Configs();
  if (!configs)
    throw std::logic_error(
        "Animations.ButtonClick: no animation settings installed; call Animations::Initialize or give the "
        "AnimationsInitializer its '_config'");
  const float pressedFactor = configs->ButtonClickScale();
  const float duration = configs->ButtonClickDuration();
  // Two yoyo loops of half the duration make one press: with 0.2 s and a factor of 0.94, a scale
  // of 1 shrinks to 0.94 in 0.1 s and is back at 1 after another 0.1 s.
  TweenHandle press = Tweens::LocalScale(target, startScale * pressedFactor, duration * 0.5f)
                          .SetEase(configs->ButtonClickCurve())
                          .SetLoops(2, LoopType::Yoyo)
                          .SetTimeMode(ClockOf(ignoreTimeScale));
  co_await AwaitCompletion(std::move(press));
  // Writes the saved scale itself, so neither rounding nor the shape of the configured curve can
  // leave a small offset that would add up over presses.
  target->setLocalScale(startScale);
}

engine::Task<> Animations::MoveToAsync(Transform* target, Vector3 to, float duration, Ease ease) {
  co_await AwaitCompletion(Tweens::Position(target, to, duration).SetEase(ease));
}

engine::Task<> Animations::MoveToAsync(Transform* target, Vector3 to, float duration, engine::AnimationCurve curve) {
  co_await AwaitCompletion(Tweens::Position(target, to, duration).SetEase(curve));
}

void Animations::RestoreOnKill(TweenHandle& pulse, Transform* target, Vector3 startScale, float duration) {
  // The kill may come after the target is gone, so the callback keeps a Ref it can test instead of
  // the raw pointer.
  engine::Ref<Transform> alive(target);
  pulse.OnKill([alive, startScale, duration] {
    if (alive == nullptr) return;
    Tweens::LocalScale(alive.get(), startScale, duration).SetEase(Ease::OutSine);
  });
}

TweenHandle Animations::PulseLoop(Transform* target, float scaleMultiplier, float duration) {
  // This scale is both the near end of the pulse and the value restored on kill, so the target
  // should be at rest when the pulse starts.
  const Vector3 startScale = target->localScale();
  TweenHandle pulse = Tweens::LocalScale(target, startScale * scaleMultiplier, duration)
                          .SetEase(Ease::InOutSine)
                          .SetLoops(-1, LoopType::Yoyo);
  RestoreOnKill(pulse, target, startScale, duration);
  return pulse;
}

TweenHandle Animations::PulseLoopMinMax(Transform* target, float minScale, float maxScale, float duration,
                                        bool useRelative) {
  // Must be read before the jump to the minimum below, or the restore would return to the minimum
  // scale.
  const Vector3 startScale = target->localScale();
  // With a starting scale of 2 and limits of 0.8 and 1.2, the relative pulse runs between 1.6 and
  // 2.4; the absolute one runs between 0.8 and 1.2 whatever the start.
  const Vector3 base = useRelative ? startScale : Vector3::one;
  target->setLocalScale(base * minScale);
  TweenHandle pulse =
      Tweens::LocalScale(target, base * maxScale, duration).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  RestoreOnKill(pulse, target, startScale, duration);
  return pulse;
}

engine::Task<> Animations::PunchScaleAsync(Transform* target, Vector3 punch, float duration, int vibrato,
                                           float elasticity) {
  co_await AwaitCompletion(Tweens::PunchScale(target, punch, duration, vibrato, elasticity));
}

engine::Task<> Animations::ScaleToZeroAsync(Transform* target, float duration, Ease ease) {
  co_await AwaitCompletion(Tweens::LocalScale(target, Vector3::zero, duration).SetEase(ease));
  // Pins the scale to exact zero once the tween is over.
  target->setLocalScale(Vector3::zero);
}

engine::Task<> Animations::ScaleToAsync(Transform* target, Vector3 endScale, float duration, Ease ease,
                                        bool ignoreTimeScale) {
  co_await AwaitCompletion(
      Tweens::LocalScale(target, endScale, duration).SetEase(ease).SetTimeMode(ClockOf(ignoreTimeScale)));
}

ENGINE_REGISTER_STATIC_CLASS(Animations, PRIVATE_STATIC_FIELD(_configs))

ENGINE_STATIC_RESET(Animations, &Animations::ResetForTests)

}  // namespace Solvane::ArtToolkit
