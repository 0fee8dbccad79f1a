#pragma once
// Stand-in for the feedback-sequence player that FeedbackPlayer-kind effect templates carry.
// The toolkit only pools and places such templates and nothing in it drives this component,
// so it offers no more than play and stop.
#include "engine/core/Behaviour.h"

namespace Solvane::ArtToolkit {

class FeedbackSequencePlayer : public engine::Behaviour {
 public:
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace Solvane::ArtToolkit
