#pragma once
// The first level's tutorial overlay: shown with the hint, for free, when a sub-level of level 1
// loads, and gone at the first drag.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "game/flow/HintManager.h"

class Emoji;

class TutorialManager : public engine::Behaviour {
 public:
  bool IsActive() const { return _isActive; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(TutorialManager)
  void OnSubLevelLoaded();
  void OnDragStarted(Emoji* emoji);

  engine::Ref<HintManager> _hintManager;
  engine::Ref<engine::GameObject> _tutorial;
  bool _isActive = false;
};
