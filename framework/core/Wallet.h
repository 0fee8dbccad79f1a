#pragma once
// The balances of every currency, kept in memory and in the preference store under
// "WALLET_" + the upper-cased id; every effective change is written, flushed and announced.
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/CurrencyCatalogSO.h"
#include "framework/core/CurrencySO.h"

namespace Solvane {

class Wallet {
 public:
  Wallet() = delete;

  // Starts over: re-reads every listed balance from the store (writing nothing) and announces it.
  static void Initialize(const engine::Ref<CurrencyCatalogSO>& catalog);

  // A currency the catalogue does not list starts at 0 in memory.
  static int GetBalance(const engine::Ref<CurrencySO>& currency);
  static void Add(const engine::Ref<CurrencySO>& currency, int amount);
  static bool Spend(const engine::Ref<CurrencySO>& currency, int amount);
  static bool HasEnough(const engine::Ref<CurrencySO>& currency, int amount);
  static void ResetBalance(const engine::Ref<CurrencySO>& currency);

  // By id in any case; an id no listed currency has is warned about and changes nothing.
  static int GetBalance(const std::string& currencyId);
  static void Add(const std::string& currencyId, int amount);
  static bool Spend(const std::string& currencyId, int amount);
  static bool HasEnough(const std::string& currencyId, int amount);
  static void ResetBalance(const std::string& currencyId);

  // (currency, new balance); raised after the store has been flushed.
  static inline engine::Event<CurrencySO*, int> OnBalanceChanged;

  // Empties the maps and drops every subscriber.
  static void ResetForTests();

 private:
  struct Balance {
    engine::Ref<CurrencySO> currency;
    int amount = 0;
  };

  static void SetBalance(const engine::Ref<CurrencySO>& currency, int newBalance);
  static std::string GetKey(const engine::Ref<CurrencySO>& currency);
  static CurrencySO* Find(const std::string& currencyId);
  static void Announce(CurrencySO* currency, int balance);

  static constexpr const char* WALLET_KEY_PREFIX = "WALLET_";
  // Keyed by the asset's identity (its handle, which the entry keeps alive).
  static inline std::unordered_map<const engine::detail::ObjectHandle*, Balance> _balances;
  static inline std::unordered_map<std::string, engine::Ref<CurrencySO>> _currencyById;
};

}  // namespace Solvane
