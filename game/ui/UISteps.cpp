/*
 * Keeps a row of markers in step with the current composite level. Level and sub-level loads both
 * lead to UpdateSteps, which clears the row, rebuilds it or only restates it. `_steps` mirrors the
 * markers under `_content`, and its size decides between rebuilding and restating. A rebuild also
 * widens the background and centres the row.
 */
#include "game/ui/UISteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelManager.h"

using engine::Vector2;
using Solvane::GameLoop::CompositeLevelDataSO;
using Solvane::GameLoop::LevelManager;

void UISteps::OnEnable() {
  LevelManager::OnLevelLoaded.Add(this, &UISteps::UpdateSteps);
  LevelManager::OnSubLevelLoaded.Add(this, &UISteps::UpdateSteps);
}

void UISteps::OnDisable() {
  LevelManager::OnLevelLoaded.Remove(this, &UISteps::UpdateSteps);
  LevelManager::OnSubLevelLoaded.Remove(this, &UISteps::UpdateSteps);
}

void UISteps::UpdateSteps() {
  if (!LevelManager::CurrentLevelData().Is<CompositeLevelDataSO>()) {
    DestroySteps();
    return;
  }
  // With three markers held, moving to another sub-level of a three-part level reuses them, while
  // a five-part level rebuilds the row.
  if (LevelManager::SubLevelCount() == static_cast<int>(_steps.size()))
    SetSteps();
  else
    CreateSteps();
}

void UISteps::CreateSteps() {
  const int count = LevelManager::SubLevelCount();
  // This also collapses the background, so the expansion has to come after the loop.
  DestroySteps();
  const std::int64_t reached = LevelManager::SubLevelVisual();
  // Both must be set for the row to appear; a missing one is a missing-reference error.
  const UIStepMarker& prefab = *_stepMarkerPrefab;
  engine::Transform& content = *_content;
  for (int i = 0; i < count; ++i) {
    UIStepMarker* marker = engine::Instantiate(&prefab, &content);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(marker->transform()))
      rect->setAnchoredPosition(Vector2(_spacing * static_cast<float>(i), 0));
    // With three sub-levels and `reached` at 2, marker 0 is completed at once, marker 1 is
    // completed with the fill animation, and marker 2 stays incomplete.
    marker->SetState(i < reached, i + 1 == reached);
    marker->SetLineActive(i != 0);
    _steps.emplace_back(marker);
  }
  UpdateBackgroundSize(true);
  CenterSteps();
}

void UISteps::SetSteps() {
  const std::int64_t reached = LevelManager::SubLevelVisual();
  for (size_t i = 0; i < _steps.size(); ++i) {
    const std::int64_t index = static_cast<std::int64_t>(i);
    _steps[i]->SetState(index < reached, index + 1 == reached);
  }
}

void UISteps::DestroySteps() {
  if (_content != nullptr) {
    const std::vector<engine::Transform*> children = _content->children();
    // The loop walks a copy of the child list, so it does not depend on that list staying
    // unchanged while children are destroyed.
    for (engine::Transform* child : children) engine::Object::Destroy(child->gameObject());
  }
  _steps.clear();
  UpdateBackgroundSize(false);
}

void UISteps::UpdateBackgroundSize(bool expand) {
  if (_background == nullptr) return;
  Vector2 bottom = _background->offsetMin();
  Vector2 top = _background->offsetMax();
  // The vector holds vertical insets: `x` for the top, `y` for the bottom. The default of -15 for
  // both gives a bottom offset of -15 and a top offset of 15, so the background grows by 15 at
  // each end.
  bottom.y = expand ? _backgroundSpacing.y : 0;
  top.y = expand ? -_backgroundSpacing.x : 0;
  _background->setOffsetMin(bottom);
  _background->setOffsetMax(top);
}

void UISteps::CenterSteps() {
  auto* rect = dynamic_cast<engine::RectTransform*>(_content.get());
  if (!rect) return;
  Vector2 position = rect->anchoredPosition();
  // The first marker sits at 0, so the content moves left by half the row's length. Three markers
  // with spacing 5 stand at 0, 5 and 10; the shift is -5, which puts the middle one at the centre.
  position.x = -0.5f * _spacing * static_cast<float>(static_cast<int>(_steps.size()) - 1);
  rect->setAnchoredPosition(position);
}

ENGINE_REGISTER_TYPE(UISteps, engine::Behaviour, PRIVATE_FIELD(_content), PRIVATE_FIELD(_stepMarkerPrefab),
                     PRIVATE_FIELD(_spacing), PRIVATE_FIELD(_background), PRIVATE_FIELD(_backgroundSpacing),
                     METHOD(UpdateSteps))
