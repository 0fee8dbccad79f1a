#include "framework/arttoolkit/SoundFeedback.h"

#include "engine/data/Registration.h"
#include "framework/sounds/Sound.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle SoundFeedback::Play(const FeedbackSequencePlayer& player) const {
  if (soundId.empty()) return Skip(player, "has no sound id");
  return StartTimer(player, [id = soundId] { Sounds::Sound::PlaySFX(id); });
}

ENGINE_REGISTRATION(SoundFeedbackKind) {
  FeedbackStep::RegisterKind<SoundFeedback>("SoundFeedback").Field("soundId", &SoundFeedback::soundId);
}

}  // namespace Solvane::ArtToolkit
