#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/ScriptableObject.h"
#include "framework/core/CurrencySO.h"

namespace Solvane {

// The currencies the wallet knows, in the order it loads them.
class CurrencyCatalogSO : public engine::ScriptableObject {
 public:
  CurrencyCatalogSO() { setName("Currency Catalog"); }

  // Inspector button: every listed currency back to its starting amount; empty entries are skipped.
  void ResetAllBalance();

  std::vector<engine::Ref<CurrencySO>> currencies;
};

}  // namespace Solvane
