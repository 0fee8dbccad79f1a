/*
 * Resets balances through the wallet, one listed currency at a time; a currency listed twice is
 * simply reset twice.
 */
#include "framework/core/CurrencyCatalogSO.h"

#include "engine/data/Registration.h"
#include "framework/core/Wallet.h"

namespace Solvane {

void CurrencyCatalogSO::ResetAllBalance() {
  for (const auto& currency : currencies)
    if (currency != nullptr) Wallet::ResetBalance(currency);
}

ENGINE_REGISTER_TYPE(CurrencyCatalogSO, engine::ScriptableObject, FIELD(currencies), METHOD(ResetAllBalance))

}  // namespace Solvane
