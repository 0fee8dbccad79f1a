#include "framework/core/CurrencySO.h"

#include "framework/core/Wallet.h"

namespace Solvane {

void CurrencySO::Add(int amount) { Wallet::Add(this, amount); }

void CurrencySO::ResetBalance() { Wallet::ResetBalance(this); }

ENGINE_REGISTER_TYPE(CurrencySO, engine::ScriptableObject, FIELD(_icon), FIELD(_uniqueID), FIELD(_displayName),
                     FIELD(_startingAmount), METHOD(Add), METHOD(ResetBalance))

}  // namespace Solvane
