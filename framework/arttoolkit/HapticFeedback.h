#pragma once
// Plays a built-in haptic preset when the step starts.
#include "framework/arttoolkit/FeedbackStep.h"
#include "framework/haptics/HapticPresetType.h"

namespace Solvane::ArtToolkit {

class HapticFeedback : public FeedbackStep {
 public:
  HapticsCore::HapticPresetType preset = HapticsCore::HapticPresetType::LightImpact;

  engine::TweenHandle Play(const FeedbackSequencePlayer& player) const override;
};

}  // namespace Solvane::ArtToolkit
