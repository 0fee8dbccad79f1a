/*
 * Forwards the asset's balance operations to the wallet, passing itself as the currency. The asset
 * holds only the starting amount, not the current balance.
 */
#include "framework/core/CurrencySO.h"

#include "framework/core/Wallet.h"

namespace Solvane {

void CurrencySO::Add(int amount) { Wallet::Add(this, amount); }

void CurrencySO::ResetBalance() { Wallet::ResetBalance(this); }

ENGINE_REGISTER_TYPE(CurrencySO, engine::ScriptableObject, PRIVATE_FIELD(_icon), PRIVATE_FIELD(_uniqueID),
                     PRIVATE_FIELD(_displayName), PRIVATE_FIELD(_startingAmount), METHOD(Add), METHOD(ResetBalance),
                     PROPERTY(ID), PROPERTY(DisplayName), PROPERTY(Icon), PROPERTY(StartingAmount))

}  // namespace Solvane
