#pragma once
// Named tween presets for transforms: the button press every animated button plays before its
// action, moves, pulses, a punch and scale changes. Awaitable presets end when their tween
// completes; a tween killed or dropped first leaves their task pending for good.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/AnimationCurve.h"
#include "engine/tasks/Ease.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TweenHandle.h"
#include "framework/arttoolkit/AnimationsConfigsSO.h"

namespace engine {
class Transform;
}

namespace Solvane::ArtToolkit {

class Animations {
 public:
  static AnimationsConfigsSO* Configs() { return _configs.get(); }
  // Shared, not owned: the last install wins.
  static void Initialize(AnimationsConfigsSO* configs) { _configs = configs; }

  // Starts the press and returns at once; `onComplete` runs after the exact restore of the scale.
  static void ButtonClick(engine::Transform* target, std::function<void()> onComplete = nullptr,
                          bool ignoreTimeScale = false);
  static engine::Task<> ButtonClickAsync(engine::Transform* target, bool ignoreTimeScale = false);
  static engine::Task<> MoveToAsync(engine::Transform* target, engine::Vector3 to, float duration,
                                    engine::Ease ease = engine::Ease::OutQuad);
  static engine::Task<> MoveToAsync(engine::Transform* target, engine::Vector3 to, float duration,
                                    engine::AnimationCurve curve);
  // Endless until the caller kills the handle, which eases back to the scale before the call.
  static engine::TweenHandle PulseLoop(engine::Transform* target, float scaleMultiplier = 1.2f, float duration = 0.5f);
  static engine::TweenHandle PulseLoopMinMax(engine::Transform* target, float minScale = 0.8f, float maxScale = 1.2f,
                                             float duration = 0.5f, bool useRelative = true);
  static engine::Task<> PunchScaleAsync(engine::Transform* target, engine::Vector3 punch, float duration = 0.5f,
                                        int vibrato = 10, float elasticity = 1);
  static engine::Task<> ScaleToZeroAsync(engine::Transform* target, float duration = 0.5f,
                                         engine::Ease ease = engine::Ease::InQuad);
  static engine::Task<> ScaleToAsync(engine::Transform* target, engine::Vector3 endScale, float duration = 0.5f,
                                     engine::Ease ease = engine::Ease::OutBack, bool ignoreTimeScale = false);

  static void ResetForTests() { _configs.reset(); }

 private:
  ENGINE_DATA_FRIEND(Animations)
  static engine::Task<> AwaitCompletion(engine::TweenHandle tween);
  static void RestoreOnKill(engine::TweenHandle& pulse, engine::Transform* target, engine::Vector3 startScale,
                            float duration);

  static inline engine::Ref<AnimationsConfigsSO> _configs;
};

}  // namespace Solvane::ArtToolkit
