/*
 * Starts all steps together and keeps their tween handles, leaving each step to apply its own
 * delay; stopping and the playing check work on those handles.
 */
#include "framework/arttoolkit/FeedbackSequencePlayer.h"

#include <algorithm>

#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

void FeedbackSequencePlayer::Play() {
  Stop();
  for (const auto& step : steps) {
    if (!step) continue;
    if (engine::TweenHandle tween = step->Play(*this)) running_.push_back(std::move(tween));
  }
}

void FeedbackSequencePlayer::Stop() {
  // Empties the member before killing, so a kill callback that calls back into this player cannot
  // change the list being looped over.
  auto running = std::move(running_);
  running_.clear();
  for (const auto& tween : running) tween.Kill();
}

bool FeedbackSequencePlayer::IsPlaying() const {
  return std::any_of(running_.begin(), running_.end(), [](const engine::TweenHandle& t) { return t.IsActive(); });
}

float FeedbackSequencePlayer::TotalDuration() const {
  float total = 0;
  // Steps overlap, so the latest end counts, not the sum: ends at 0.5 and 1.2 give 1.2.
  for (const auto& step : steps)
    if (step) total = std::max(total, step->EndTime());
  return total;
}

void FeedbackSequencePlayer::OnDestroy() { Stop(); }

ENGINE_REGISTER_TYPE(FeedbackSequencePlayer, engine::Behaviour, FIELD(steps), METHOD(Play), METHOD(Stop))

}  // namespace Solvane::ArtToolkit
