#pragma once
// The level number of the heads-up display; on composite levels it steps aside for the row of
// sub-level markers.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextLabel.h"

class UILevelLabel : public engine::Behaviour {
 public:
  void UpdateLabel();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(UILevelLabel)
  engine::Ref<engine::TextLabel> _txtLevel;
  engine::Vector2 _offset{-50, 0};
};
