#include "framework/arttoolkit/HapticFeedback.h"

#include "engine/data/Registration.h"
#include "framework/haptics/Haptics.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle HapticFeedback::Play(const FeedbackSequencePlayer& player) const {
  return StartTimer(player, [preset = preset] { HapticsCore::Haptics::Play(preset); });
}

ENGINE_REGISTRATION(HapticFeedbackKind) {
  FeedbackStep::RegisterKind<HapticFeedback>("HapticFeedback").Field("preset", &HapticFeedback::preset);
}

}  // namespace Solvane::ArtToolkit
