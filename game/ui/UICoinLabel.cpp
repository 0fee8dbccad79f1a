/*
 * Redraws the coin count from the wallet on each balance event.
 */
#include "game/ui/UICoinLabel.h"

#include <fmt/format.h>

#include "framework/core/Wallet.h"

using Solvane::Wallet;

void UICoinLabel::LabelUpdate() {
  if (_txtCoin == nullptr) return;
  _txtCoin->setText(fmt::format("{}", Wallet::GetBalance("coin")));
}

void UICoinLabel::Start() { LabelUpdate(); }

void UICoinLabel::OnEnable() { Wallet::OnBalanceChanged.Add(this, &UICoinLabel::OnBalanceChanged); }

void UICoinLabel::OnDisable() { Wallet::OnBalanceChanged.Remove(this, &UICoinLabel::OnBalanceChanged); }

// The arguments are ignored and the balance is read afresh, so a change in another currency merely
// writes the same coin number again.
void UICoinLabel::OnBalanceChanged(Solvane::CurrencySO*, int) { LabelUpdate(); }

ENGINE_REGISTER_TYPE(UICoinLabel, engine::Behaviour, PRIVATE_FIELD(_txtCoin), METHOD(LabelUpdate))
