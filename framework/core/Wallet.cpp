/*
 * Keeps currency balances in memory and mirrors each change to the preference store. Initialize
 * fills two maps, one by asset handle and one by upper-cased id; the id overloads resolve the
 * asset through Find and forward to the asset overloads. Changes end in SetBalance, which updates
 * memory, then the store, then the subscribers. Balances are read from memory alone, so Initialize
 * must run first: before it a currency reads as 0, and an Add would replace the stored amount.
 */
#include "framework/core/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/StaticState.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/helpers/UnicodeText.h"

namespace Solvane {

namespace {

CurrencySO& Require(const engine::Ref<CurrencySO>& currency) {
  if (!currency.Peek()) throw std::invalid_argument("Wallet: a currency asset is required");
  return *currency.Peek();
}

}  // namespace

void Wallet::Initialize(const engine::Ref<CurrencyCatalogSO>& catalog) {
  // Dereferenced before the maps are cleared, so the exception leaves the old balances in place.
  const CurrencyCatalogSO& source = *catalog;  // throws for a missing catalogue
  _balances.clear();
  _currencyById.clear();
  for (const auto& currency : source.currencies) {
    if (currency == nullptr || UnicodeText::IsBlank(currency->ID())) continue;
    // Ids must differ by more than case: "gem" and "Gem" would share one stored key, and the later
    // one would take over this lookup entry.
    _currencyById[UnicodeText::ToUpper(currency->ID())] = currency;
    int balance = engine::PlayerPrefs::GetInt(GetKey(currency), currency->StartingAmount());
    _balances[currency.handle()] = Balance{currency, balance};
    Announce(currency.get(), balance);
  }
}

int Wallet::GetBalance(const engine::Ref<CurrencySO>& currency) {
  Require(currency);
  auto it = _balances.find(currency.handle());
  return it == _balances.end() ? 0 : it->second.amount;
}

// A balance that would pass the largest int stays at the largest int: the stored value keeps
// its sign and the player keeps what they had.
void Wallet::Add(const engine::Ref<CurrencySO>& currency, int amount) {
  if (amount <= 0) return;
  // Added in 64 bits because an int sum could overflow: 2147483647 + 5 is 2147483652 here and is
  // then cut to 2147483647.
  const std::int64_t sum = std::int64_t{GetBalance(currency)} + amount;
  SetBalance(currency, static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
}

bool Wallet::Spend(const engine::Ref<CurrencySO>& currency, int amount) {
  // A negative amount would pass the balance test and raise the balance, so it is refused here.
  // With 50 held, spending 50 leaves 0; spending 51 returns false and writes nothing.
  if (amount <= 0 || !HasEnough(currency, amount)) return false;
  SetBalance(currency, GetBalance(currency) - amount);
  return true;
}

bool Wallet::HasEnough(const engine::Ref<CurrencySO>& currency, int amount) { return GetBalance(currency) >= amount; }

void Wallet::ResetBalance(const engine::Ref<CurrencySO>& currency) {
  SetBalance(currency, Require(currency).StartingAmount());
}

int Wallet::GetBalance(const std::string& currencyId) {
  CurrencySO* currency = Find(currencyId);
  return currency ? GetBalance(currency) : 0;
}

void Wallet::Add(const std::string& currencyId, int amount) {
  if (CurrencySO* currency = Find(currencyId)) Add(currency, amount);
}

bool Wallet::Spend(const std::string& currencyId, int amount) {
  CurrencySO* currency = Find(currencyId);
  return currency ? Spend(currency, amount) : false;
}

bool Wallet::HasEnough(const std::string& currencyId, int amount) {
  CurrencySO* currency = Find(currencyId);
  return currency ? HasEnough(currency, amount) : false;
}

void Wallet::ResetBalance(const std::string& currencyId) {
  if (CurrencySO* currency = Find(currencyId)) ResetBalance(currency);
}

void Wallet::ResetForTests() {
  _balances.clear();
  _currencyById.clear();
  OnBalanceChanged.Clear();
}

void Wallet::SetBalance(const engine::Ref<CurrencySO>& currency, int newBalance) {
  Require(currency);
  // Also creates the entry for a currency the catalogue does not list; that one is still not
  // reachable by id.
  _balances[currency.handle()] = Balance{currency, newBalance};
  engine::PlayerPrefs::SetInt(GetKey(currency), newBalance);
  engine::PlayerPrefs::Save();
  Announce(currency.Peek(), newBalance);
}

std::string Wallet::GetKey(const engine::Ref<CurrencySO>& currency) {
  return UnicodeText::ToUpper(std::string(WALLET_KEY_PREFIX) + Require(currency).ID());
}

CurrencySO* Wallet::Find(const std::string& currencyId) {
  auto it = _currencyById.find(UnicodeText::ToUpper(currencyId));
  // A listed currency whose asset has gone counts as not found.
  if (it != _currencyById.end() && it->second.Peek()) return it->second.Peek();
  engine::Log::Warning("[PlayerWallet] Currency '" + currencyId + "' not found.");
  return nullptr;
}

void Wallet::Announce(CurrencySO* currency, int balance) {
  if (OnBalanceChanged.HasSubscribers()) OnBalanceChanged.Invoke(currency, balance);
}

ENGINE_STATIC_RESET(Wallet, &Wallet::ResetForTests)

}  // namespace Solvane
