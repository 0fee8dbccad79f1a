#pragma once
// The heads-up display's hint button, retired for the rest of the board once the hint is out.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/Button.h"

class UIHintButton : public engine::Behaviour {
 public:
  void Disable();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(UIHintButton)
  engine::Ref<engine::GameObject> _container;
  engine::Ref<engine::Button> _button;
};
