#pragma once
// The hearts display, and the bridge of the game rules: a wrong judgement takes a life, a level
// start restores them, and the last life lost means Defeat.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "game/ui/UIHeart.h"

class UIHealth : public engine::Behaviour {
 public:
  // Heart i is full exactly when i < the current lives; the heart at the new count breaks.
  void Refresh(bool playParticle);

  const std::vector<engine::Ref<UIHeart>>& Hearts() const { return _hearts; }

  engine::Ref<engine::Transform> _content;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeDamage();
  void GetAllHearts();
  void ResetHealth();
  void OnHealthChanged(int currentHealth, int maxHealth);
  void OnPlayerDied();
  engine::Task<> DefeatAfterPause();

  std::vector<engine::Ref<UIHeart>> _hearts;
};
