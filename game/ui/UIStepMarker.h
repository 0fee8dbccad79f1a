#pragma once
// One sub-level of a composite level in the heads-up display's row: not yet reached, or reached
// (the current one filling up), with a connector to the marker before it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"

class UIStepMarker : public engine::Behaviour {
 public:
  static constexpr float FillDuration = 0.2f;

  void SetState(bool isCompleted, bool animate);
  void SetLineActive(bool isActive);

 private:
  ENGINE_DATA_FRIEND(UIStepMarker)
  engine::Ref<engine::GameObject> _line;
  engine::Ref<engine::GameObject> _incompleteMarker;
  engine::Ref<engine::GameObject> _completedMarker;
};
