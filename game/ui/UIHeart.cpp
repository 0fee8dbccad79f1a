/*
 * Switches between two objects, one active at a time, and plays the break effect on request.
 */
#include "game/ui/UIHeart.h"

#include "engine/data/Registration.h"
#include "engine/ui/RectTransform.h"
#include "framework/arttoolkit/Particles.h"

void UIHeart::SetState(bool active, bool playParticle) {
  _activeState->SetActive(active);
  _inactiveState->SetActive(!active);
  // The earlier look is not compared, so the caller picks the heart that breaks: when lives fall
  // from 3 to 2, UIHealth asks at index 2.
  if (active || !playParticle) return;
  engine::RectTransform* at = _rectTransform();
  Solvane::ArtToolkit::Particles::PlayParticle(BreakParticle, at, at ? at->position() : engine::Vector3{});
}

engine::RectTransform* UIHeart::_rectTransform() const {
  // Gives null when the transform is not a RectTransform; SetState then uses a default position.
  return dynamic_cast<engine::RectTransform*>(_inactiveState->transform());
}

ENGINE_REGISTER_TYPE(UIHeart, engine::Behaviour, PRIVATE_FIELD(_activeState), PRIVATE_FIELD(_inactiveState))
