#include "game/ui/UIButtonSettings.h"

#include "framework/arttoolkit/Animations.h"
#include "game/flow/GameFlow.h"

void UIButtonSettings::Awake() {
  engine::Ref<UIButtonSettings> self(this);
  _btnSettings->onClick().AddListener([self] {
    if (self != nullptr) self->Pause();
  });
}

void UIButtonSettings::Pause() {
  engine::Ref<UIButtonSettings> self(this);
  Solvane::ArtToolkit::Animations::ButtonClick(&*_settingsContainer, [self] {
    if (self == nullptr) return;
    GameFlow::Instance()->PauseGame();
    self->_screenSettings->SetActive(true);
  });
}

ENGINE_REGISTER_TYPE(UIButtonSettings, engine::Behaviour, PRIVATE_FIELD(_screenSettings), PRIVATE_FIELD(_btnSettings),
                     PRIVATE_FIELD(_settingsContainer), METHOD(Pause))
