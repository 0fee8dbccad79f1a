#pragma once
// The steps that tween one value of a target object from `from` to `to`. The start value is
// shown from Play on, even while the step waits out its delay; a step that goes on from where
// an earlier one left the value sets `fromCurrent` instead.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Ease.h"
#include "engine/tasks/Tweens.h"
#include "framework/arttoolkit/FeedbackStep.h"

namespace Solvane::ArtToolkit {

template <class T>
class FeedbackTweenStep : public FeedbackStep {
 public:
  engine::Ref<engine::GameObject> target;
  T from{};
  T to{};
  bool fromCurrent = false;
  engine::Ease ease = engine::Ease::OutQuad;

  engine::TweenHandle Play(const FeedbackSequencePlayer& player) const override {
    engine::GameObject* object = target.get();
    if (!object) return Skip(player, "has no target");
    Binding binding = Bind(*object);
    if (!binding.owner) return Skip(player, "finds no " + std::string(Needs()) + " on '" + object->name() + "'");
    engine::TweenHandle tween =
        Schedule(engine::Tweens::To<T>(binding.owner, binding.get, binding.set, to, std::max(duration, 0.0f)));
    tween.SetEase(ease);
    if (!fromCurrent) tween.From(from);
    return tween;
  }

  // The fields of every such kind, after those of every step.
  template <class Kind>
  static engine::TypeBuilder<Kind> RegisterKind(std::string name, std::string_view module) {
    return FeedbackStep::RegisterKind<Kind>(std::move(name), module)
        .Field("target", &FeedbackTweenStep::target)
        .Field("from", &FeedbackTweenStep::from)
        .Field("to", &FeedbackTweenStep::to)
        .Field("fromCurrent", &FeedbackTweenStep::fromCurrent)
        .Field("ease", &FeedbackTweenStep::ease);
  }

  // What the step drives on its target; a null owner when the object lacks it. The tween lives
  // as long as the owner.
  struct Binding {
    const engine::Object* owner = nullptr;
    std::function<T()> get;
    std::function<void(const T&)> set;
  };

 protected:
  virtual Binding Bind(engine::GameObject& object) const = 0;
  // What Bind looks for, for the message when it is missing.
  virtual const char* Needs() const = 0;
};

}  // namespace Solvane::ArtToolkit
