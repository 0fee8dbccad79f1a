#include "game/ui/UIButtonSettings.h"

#include "framework/arttoolkit/Animations.h"
#include "framework/gameloop/GameManager.h"
#include "game/flow/GameFlow.h"

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;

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
    // A board won or lost (or a load begun) while the button animated has its own screen now:
    // the settings would open over it, asking the machine for a pause it refuses.
    if (GameManager::CurrentState() != GameState::Playing) return;
    GameFlow::Instance()->PauseGame();
    self->_screenSettings->SetActive(true);
  });
}

ENGINE_REGISTER_TYPE(UIButtonSettings, engine::Behaviour, PRIVATE_FIELD(_screenSettings), PRIVATE_FIELD(_btnSettings),
                     PRIVATE_FIELD(_settingsContainer), METHOD(Pause))
