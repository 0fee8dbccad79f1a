#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "framework/core/CurrencyCatalogSO.h"

namespace Solvane {

// Loads the wallet's balances when it starts; coin users of later scenes rely on that.
class WalletInitializer : public engine::Behaviour {
 public:
  engine::Ref<CurrencyCatalogSO> _catalog;

 protected:
  void Start() override;
};

}  // namespace Solvane
