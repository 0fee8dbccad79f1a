#pragma once

namespace Solvane::ArtToolkit {

// The kinds of pooled effect. Only Particle effects may be recoloured by a play, and only they
// are found by id.
enum class ParticleType {
  Particle = 0,
  Trail = 1,
  FeedbackPlayer = 2,  // a feedback-sequence effect (FeedbackSequencePlayer)
  Other = 3,
};

}  // namespace Solvane::ArtToolkit
