/*
 * Starts a timer whose callback plays the sound; an empty id skips the step.
 */
#include "framework/arttoolkit/SoundFeedback.h"

#include "engine/data/Registration.h"
#include "framework/sounds/Sound.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle SoundFeedback::Play(const FeedbackSequencePlayer& player) const {
  if (soundId.empty()) return Skip(player, "has no sound id");
  // The id is copied, so the callback does not refer back to this step.
  return StartTimer(player, [id = soundId] { Sounds::Sound::PlaySFX(id); });
}

ENGINE_REGISTER_FEEDBACK_STEP(SoundFeedback, FIELD(soundId))

}  // namespace Solvane::ArtToolkit
