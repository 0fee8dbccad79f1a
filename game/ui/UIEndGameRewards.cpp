/*
 * Pays the configured coins on enable, then fills whichever labels are assigned.
 */
#include "game/ui/UIEndGameRewards.h"

#include <fmt/format.h>

#include "framework/core/Wallet.h"

using Solvane::Wallet;

void UIEndGameRewards::OnEnable() {
  // Paid before the balance is read, so the label includes it: 100 coins and a reward of 20 show
  // 120 and x20.
  Wallet::Add("coin", _amountCoinsRewarded);
  if (_txtCoinsBalance != nullptr) _txtCoinsBalance->setText(fmt::format("{}", Wallet::GetBalance("coin")));
  if (_txtCoinsRewarded != nullptr) _txtCoinsRewarded->setText(fmt::format("x{}", _amountCoinsRewarded));
}

ENGINE_REGISTER_TYPE(UIEndGameRewards, engine::Behaviour, PRIVATE_FIELD(_amountCoinsRewarded),
                     PRIVATE_FIELD(_txtCoinsBalance), PRIVATE_FIELD(_txtCoinsRewarded))
