#include "framework/arttoolkit/PunchScaleFeedback.h"

#include <algorithm>

#include "engine/data/Registration.h"
#include "engine/tasks/Tweens.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle PunchScaleFeedback::Play(const FeedbackSequencePlayer& player) const {
  engine::GameObject* object = target.get();
  if (!object) return Skip(player, "has no target");
  return Schedule(
      engine::Tweens::PunchScale(object->transform(), punch, std::max(duration, 0.0f), vibrato, elasticity));
}

ENGINE_REGISTRATION(PunchScaleFeedbackKind) {
  FeedbackStep::RegisterKind<PunchScaleFeedback>("PunchScaleFeedback")
      .Field("target", &PunchScaleFeedback::target)
      .Field("punch", &PunchScaleFeedback::punch)
      .Field("vibrato", &PunchScaleFeedback::vibrato)
      .Field("elasticity", &PunchScaleFeedback::elasticity);
}

}  // namespace Solvane::ArtToolkit
