#pragma once
// The heads-up display's coin balance. It refreshes at its start and on every balance change
// while enabled; enabling alone does not refresh it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrencySO.h"

class UICoinLabel : public engine::Behaviour {
 public:
  void LabelUpdate();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(UICoinLabel)
  void OnBalanceChanged(Solvane::CurrencySO* currency, int amount);

  engine::Ref<engine::TextLabel> _txtCoin;
};
