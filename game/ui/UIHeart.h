#pragma once
// One heart of the lives display: a full and an empty look, and the break effect when it empties.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class UIHeart : public engine::Behaviour {
 public:
  static constexpr const char* BreakParticle = "PARTICLE_UI_HEARTBREAK";

  void SetState(bool active, bool playParticle);

  engine::Ref<engine::GameObject> _activeState;
  engine::Ref<engine::GameObject> _inactiveState;

 private:
  engine::RectTransform* _rectTransform() const;
};
