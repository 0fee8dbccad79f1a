#pragma once
// The row of sub-level markers of a composite level: rebuilt when the number of sub-levels
// changes, re-stated otherwise, and gone on single-board levels.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStepMarker.h"

class UISteps : public engine::Behaviour {
 public:
  void UpdateSteps();
  void CreateSteps();
  void SetSteps();
  void DestroySteps();
  void UpdateBackgroundSize(bool expand);
  void CenterSteps();

  const std::vector<engine::Ref<UIStepMarker>>& Steps() const { return _steps; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(UISteps)
  engine::Ref<engine::Transform> _content;
  engine::Ref<UIStepMarker> _stepMarkerPrefab;
  float _spacing = 5;
  engine::Ref<engine::RectTransform> _background;
  engine::Vector2 _backgroundSpacing{-15, -15};
  std::vector<engine::Ref<UIStepMarker>> _steps;
};
