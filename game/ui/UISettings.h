#pragma once
// The settings screen: opening it pauses the game and shows the stored music, sound-effect and
// vibration switches; it closes back into play or restarts the level.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIToggleButton.h"

class UISettings : public engine::Behaviour {
 public:
  // The switch's new state is not used: each flips the stored setting, and every opening shows
  // the stored state again.
  void OnMusicToggle(bool active);
  void OnSFXToggle(bool active);
  void OnHapitcToggle(bool active);
  void Close();
  void Restart();

  engine::Ref<UIToggleButton> toggleMusic;
  engine::Ref<UIToggleButton> toggleSFX;
  engine::Ref<UIToggleButton> toggleHaptic;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  ENGINE_DATA_FRIEND(UISettings)
  // The press animation on `container`, then the screen hides and `then` runs on GameFlow.
  void LeaveThrough(const engine::Ref<engine::RectTransform>& container, void (*then)());

  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::RectTransform> _closeContainer;
  engine::Ref<engine::Button> _btnRestart;
  engine::Ref<engine::RectTransform> _restartContainer;
};
