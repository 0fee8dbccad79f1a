#pragma once
// One timed step of a feedback sequence. In data a step is an object whose "type" names its
// kind, beside the fields every step has and those of its kind:
//   {"type": "ScaleFeedback", "delay": 0.1, "duration": 0.3, "target": 12, "to": [1, 1, 1]}
// Steps hold settings only; playing one starts an engine tween, which the player keeps.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Registration.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tasks/TimeMode.h"
#include "engine/tasks/TweenHandle.h"

namespace Solvane::ArtToolkit {

class FeedbackSequencePlayer;

class FeedbackStep {
 public:
  virtual ~FeedbackStep() = default;

  float delay = 0;     // seconds from Play to the step's start
  float duration = 0;  // seconds the step lasts once started
  bool unscaledTime = false;

  // Seconds from Play until the step is over; negative settings count as 0.
  float EndTime() const;
  engine::TimeMode timeMode() const { return unscaledTime ? engine::TimeMode::Unscaled : engine::TimeMode::Scaled; }

  // Starts the step on behalf of `player`: the tween that carries it, or an empty handle when
  // the step cannot run (which it logs).
  virtual engine::TweenHandle Play(const FeedbackSequencePlayer& player) const = 0;

  // A step kind for the data files, registered with the fields every step has; the kind adds
  // its own to the builder it gets back.
  template <class T>
  static engine::TypeBuilder<T> RegisterKind(std::string name, std::string_view module) {
    static_assert(std::is_base_of_v<FeedbackStep, T>);
    Kinds()[name] = [] { return std::make_shared<T>(); };
    return engine::RegisterStruct<T>(std::move(name), module)
        .Field("delay", &FeedbackStep::delay)
        .Field("duration", &FeedbackStep::duration)
        .Field("unscaledTime", &FeedbackStep::unscaledTime);
  }
  // A new step of the named kind; null for a name no kind has.
  static std::shared_ptr<FeedbackStep> Create(std::string_view kind);
  static std::string KindNames();
  std::string KindName() const;

 protected:
  // Gives a tween the step's delay and clock.
  engine::TweenHandle Schedule(engine::TweenHandle tween) const;
  // For steps that fire once (a sound, a haptic): `effect` runs at the step's start, at once
  // when there is no delay, and a timer bound to the player covers the step's duration.
  engine::TweenHandle StartTimer(const FeedbackSequencePlayer& player, std::function<void()> effect) const;
  // Logs why the step does not run and gives the empty handle.
  engine::TweenHandle Skip(const FeedbackSequencePlayer& player, const std::string& why) const;

 private:
  using Factory = std::function<std::shared_ptr<FeedbackStep>()>;
  static std::map<std::string, Factory, std::less<>>& Kinds();
};

}  // namespace Solvane::ArtToolkit

namespace engine {

// A step list reads each entry as the kind its "type" names, and copies entries kind and all,
// so a copied player's steps aim at the copy's own objects.
template <>
struct FieldCodec<std::shared_ptr<Solvane::ArtToolkit::FeedbackStep>> {
  using Step = std::shared_ptr<Solvane::ArtToolkit::FeedbackStep>;
  static void Read(const Json& json, Step& value, ReadContext& ctx);
  static Json Write(const Step& value, WriteContext& ctx);
  static void Copy(const Step& from, Step& to, CopyContext& ctx);
};

}  // namespace engine

// A step kind's registration, in the kind's own source like every type's: its factory and the
// fields of its family come first, then the members listed.
//   ENGINE_REGISTER_FEEDBACK_STEP(SoundFeedback, FIELD(soundId))
#define ENGINE_REGISTER_FEEDBACK_STEP(Kind, ...) \
  ENGINE_DATA_REGISTRATION(Kind, Kind, Kind::RegisterKind<Kind>(#Kind, ENGINE_MODULE_NAME) ENGINE_DATA_FOR_EACH(__VA_ARGS__))
