#pragma once
// The end-of-level screen's coin reward: every showing of the panel pays out once more.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/TextLabel.h"

class UIEndGameRewards : public engine::Behaviour {
 protected:
  void OnEnable() override;

 private:
  ENGINE_DATA_FRIEND(UIEndGameRewards)
  int _amountCoinsRewarded = 0;
  engine::Ref<engine::TextLabel> _txtCoinsBalance;
  engine::Ref<engine::TextLabel> _txtCoinsRewarded;
};
