#pragma once
// The heads-up display's settings button: pauses the game and opens the settings screen.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class UIButtonSettings : public engine::Behaviour {
 public:
  void Pause();

 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(UIButtonSettings)
  engine::Ref<engine::GameObject> _screenSettings;
  engine::Ref<engine::Button> _btnSettings;
  engine::Ref<engine::RectTransform> _settingsContainer;
};
