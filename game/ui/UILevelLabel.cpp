/*
 * Writes the current level number into a text label and shifts the label by `_offset` on composite
 * levels, or back to zero on others. It refreshes on each level load while enabled.
 */
#include "game/ui/UILevelLabel.h"

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelManager.h"

using Solvane::GameLoop::CompositeLevelDataSO;
using Solvane::GameLoop::LevelManager;

void UILevelLabel::UpdateLabel() {
  if (_txtLevel == nullptr) return;
  // A type test on the plain reference: a composite level stays one whatever its lifetime.
  const bool composite = LevelManager::CurrentLevelData().Is<CompositeLevelDataSO>();
  if (engine::RectTransform* rect = _txtLevel->rectTransform())
    rect->setAnchoredPosition(composite ? _offset : engine::Vector2::zero);
  _txtLevel->setText(fmt::format("Level {}", LevelManager::LevelVisual()));
}

void UILevelLabel::OnEnable() {
  LevelManager::OnLevelLoaded.Add(this, &UILevelLabel::UpdateLabel);
  // The event only reports later loads, so a label enabled after a level has loaded needs this
  // call.
  UpdateLabel();
}

void UILevelLabel::OnDisable() { LevelManager::OnLevelLoaded.Remove(this, &UILevelLabel::UpdateLabel); }

ENGINE_REGISTER_TYPE(UILevelLabel, engine::Behaviour, PRIVATE_FIELD(_txtLevel), PRIVATE_FIELD(_offset),
                     METHOD(UpdateLabel))
