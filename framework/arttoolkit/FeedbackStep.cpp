/*
 * Gives feedback steps their shared timing, a registry of kinds, and the codec that reads, writes
 * and copies them through a base pointer. The kind name ties these together: Create turns it into
 * a new step, and KindName recovers it from a live one for writing and copying. Schedule puts a
 * step's delay and clock on a tween, and StartTimer uses it for effects that have no tween of
 * their own.
 */
#include "framework/arttoolkit/FeedbackStep.h"

#include <algorithm>

#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "engine/tasks/Ease.h"
#include "engine/tasks/Tweens.h"
#include "framework/arttoolkit/FeedbackSequencePlayer.h"

namespace Solvane::ArtToolkit {

// Negative values count as zero, matching Schedule and StartTimer: a delay of -1 with a duration
// of 0.5 ends at 0.5.
float FeedbackStep::EndTime() const { return std::max(delay, 0.0f) + std::max(duration, 0.0f); }

std::map<std::string, FeedbackStep::Factory, std::less<>>& FeedbackStep::Kinds() {
  // Built on first use, so a kind registered during static initialization finds the map ready
  // whatever the order of files.
  static std::map<std::string, Factory, std::less<>> kinds;
  return kinds;
}

std::shared_ptr<FeedbackStep> FeedbackStep::Create(std::string_view kind) {
  auto it = Kinds().find(kind);
  // An unknown kind gives null, which the reader below turns into an error listing the known
  // names.
  return it == Kinds().end() ? nullptr : it->second();
}

std::string FeedbackStep::KindNames() {
  std::string names;
  for (const auto& [name, factory] : Kinds()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// typeid on the dereferenced object gives the derived type. The name must equal the key in Kinds,
// since a copy passes it straight to Create.
std::string FeedbackStep::KindName() const { return engine::TypeRegistry::NameOf(typeid(*this)); }

engine::TweenHandle FeedbackStep::Schedule(engine::TweenHandle tween) const {
  tween.SetDelay(std::max(delay, 0.0f)).SetTimeMode(timeMode());
  return tween;
}

engine::TweenHandle FeedbackStep::StartTimer(const FeedbackSequencePlayer& player, std::function<void()> effect) const {
  const bool now = delay <= 0;
  // Without a delay the effect runs inside this call, before the timer exists. With a delay of 0.3
  // and a duration of 1 it waits for the timer's start at 0.3, and the timer ends at 1.3.
  if (now) effect();
  // The setter does nothing; the tween exists so that the player can see the step as playing and
  // can cancel an effect still waiting for its delay.
  engine::TweenHandle timer =
      Schedule(engine::Tweens::Float(&player, 0, 1, std::max(duration, 0.0f), [](float) {}).SetEase(engine::Ease::Linear));
  if (!now) timer.OnStart(std::move(effect));
  return timer;
}

engine::TweenHandle FeedbackStep::Skip(const FeedbackSequencePlayer& player, const std::string& why) const {
  engine::Log::Warning("[FEEDBACK] '" + player.name() + "': " + KindName() + " " + why + "; the step is skipped",
                       &player);
  // The player leaves empty handles out of its list, so the other steps still play.
  return {};
}

// The tween eases by name, for every step that names one.
using engine::Ease;
ENGINE_REGISTER_ENUM(Ease, VALUE(Linear),
                     VALUE(InSine), VALUE(OutSine), VALUE(InOutSine),
                     VALUE(InQuad), VALUE(OutQuad), VALUE(InOutQuad),
                     VALUE(InCubic), VALUE(OutCubic), VALUE(InOutCubic),
                     VALUE(InQuart), VALUE(OutQuart), VALUE(InOutQuart),
                     VALUE(InQuint), VALUE(OutQuint), VALUE(InOutQuint),
                     VALUE(InExpo), VALUE(OutExpo), VALUE(InOutExpo),
                     VALUE(InCirc), VALUE(OutCirc), VALUE(InOutCirc),
                     VALUE(InBack), VALUE(OutBack), VALUE(InOutBack),
                     VALUE(InElastic), VALUE(OutElastic), VALUE(InOutElastic),
                     VALUE(InBounce), VALUE(OutBounce), VALUE(InOutBounce))

}  // namespace Solvane::ArtToolkit

namespace engine {

using Solvane::ArtToolkit::FeedbackStep;

void FieldCodec<std::shared_ptr<FeedbackStep>>::Read(const Json& json, Step& value, ReadContext& ctx) {
  ctx.Expect(json.is_object(), json, "a feedback step: an object with a \"type\"");
  auto type = json.find("type");
  if (type == json.end()) ctx.Fail("the feedback step has no \"type\" (one of: " + FeedbackStep::KindNames() + ")");
  Step step;
  {
    // The guard lives only in this block, so the fields below are read outside the "type" entry.
    auto guard = ctx.Enter("type");
    ctx.Expect(type->is_string(), *type, "the name of a feedback step kind");
    step = FeedbackStep::Create(type->get<std::string>());
    if (!step)
      ctx.Fail("'" + type->get<std::string>() + "' is no feedback step kind (kinds: " + FeedbackStep::KindNames() + ")");
  }
  // Works on a copy because "type" selects the class and is not one of its fields.
  Json fields = json;
  fields.erase("type");
  // dynamic_cast to void pointer gives the address of the complete object, which matches the type
  // named by typeid even if the base part sits at another offset.
  detail::ReadStruct(typeid(*step), dynamic_cast<void*>(step.get()), fields, ctx);
  // Assigned last, so a read that throws leaves the old value in place.
  value = std::move(step);
}

Json FieldCodec<std::shared_ptr<FeedbackStep>>::Write(const Step& value, WriteContext& ctx) {
  if (!value) return nullptr;
  Json out = Json::object();
  out["type"] = value->KindName();
  const Json fields = detail::WriteStruct(typeid(*value), dynamic_cast<const void*>(value.get()), ctx);
  for (const auto& [key, field] : fields.items()) out[key] = field;
  return out;
}

void FieldCodec<std::shared_ptr<FeedbackStep>>::Copy(const Step& from, Step& to, CopyContext& ctx) {
  if (!from) {
    to = nullptr;
    return;
  }
  // Creates a separate step of the same kind and fills it field by field, so the two holders do
  // not share one object.
  Step copy = FeedbackStep::Create(from->KindName());
  detail::CopyStruct(typeid(*from), dynamic_cast<const void*>(from.get()), dynamic_cast<void*>(copy.get()), ctx);
  to = std::move(copy);
}

}  // namespace engine
