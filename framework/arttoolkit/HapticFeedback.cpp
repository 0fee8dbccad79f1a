/*
 * Hands StartTimer a callback that plays the preset; the callback carries its own copy, so it
 * never reads the step again.
 */
#include "framework/arttoolkit/HapticFeedback.h"

#include "engine/data/Registration.h"
#include "framework/haptics/Haptics.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle HapticFeedback::Play(const FeedbackSequencePlayer& player) const {
  return StartTimer(player, [preset = preset] { HapticsCore::Haptics::Play(preset); });
}

ENGINE_REGISTER_FEEDBACK_STEP(HapticFeedback, FIELD(preset))

}  // namespace Solvane::ArtToolkit
