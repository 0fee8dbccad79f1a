/*
 * Builds a punch tween on the target's scale and passes it to Schedule; a step without a target is
 * skipped with a message instead.
 */
#include "framework/arttoolkit/PunchScaleFeedback.h"

#include <algorithm>

#include "engine/data/Registration.h"
#include "engine/tasks/Tweens.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle PunchScaleFeedback::Play(const FeedbackSequencePlayer& player) const {
  engine::GameObject* object = target.get();
  if (!object) return Skip(player, "has no target");
  // A negative duration becomes 0, so -1 plays as 0.
  return Schedule(
      engine::Tweens::PunchScale(object->transform(), punch, std::max(duration, 0.0f), vibrato, elasticity));
}

ENGINE_REGISTER_FEEDBACK_STEP(PunchScaleFeedback, FIELD(target), FIELD(punch), FIELD(vibrato), FIELD(elasticity))

}  // namespace Solvane::ArtToolkit
