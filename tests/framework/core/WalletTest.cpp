/*
 * Drives the static wallet through currency assets, the preferences store and its balance event.
 * Initialize takes each catalogue currency's stored int, or its starting amount if none is stored,
 * and announces it. Later changes are stored, flushed and then announced. The fixture listens to
 * the event and notes what the wallet and the disk hold at that very moment, so a wrong order
 * shows in the text. Ids resolve through a map that Initialize builds, while calls that take an
 * asset work without it.
 */
#include "framework/core/Wallet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/WalletInitializer.h"

namespace coretest {
namespace {

using Solvane::CurrencyCatalogSO;
using Solvane::CurrencySO;
using Solvane::Wallet;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every announcement as "<id>=<balance>", with the balance the wallet and the disk held then.
class WalletTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    coin_ = MakeAsset<CurrencySO>("Coin", R"({"_uniqueID": "coin", "_startingAmount": 50})");
    // The mixed-case id lets a test tell the id as announced, "Gem", from the upper-cased form
    // used in the key.
    gem_ = MakeAsset<CurrencySO>("Gem", R"({"_uniqueID": "Gem", "_startingAmount": 5})");
    catalog_ = MakeAsset<CurrencyCatalogSO>("Catalog");
    catalog_->currencies = {coin_.get(), gem_.get()};
    Wallet::OnBalanceChanged.Add(engine::EventKey::Of(this, 1), [this](CurrencySO* currency, int balance) {
      auto disk = OnDisk();
      // Without a file on disk the iterator is a mere placeholder. The next line tests `disk`
      // first and so never compares it.
      auto stored = disk ? disk->find("WALLET_" + Upper(currency->ID())) : engine::PrefsEntries::iterator();
      std::string onDisk = disk && stored != disk->end() ? std::to_string(std::get<int>(stored->second)) : "-";
      seen_.push_back(fmt::format("{}={} get={} disk={}", currency->ID(), balance, Wallet::GetBalance(currency), onDisk));
    });
  }

  static std::string Upper(std::string s) {
    // Goes byte by byte, which is enough for ASCII ids. The cast to unsigned char is needed
    // because toupper is undefined for negative values other than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }

  std::shared_ptr<CurrencySO> coin_;
  std::shared_ptr<CurrencySO> gem_;
  std::shared_ptr<CurrencyCatalogSO> catalog_;
  // Initialize announces every listed currency, so most tests clear this list afterwards to see
  // just their own changes.
  std::vector<std::string> seen_;
};

TEST_F(WalletTest, InitializeWithNothingStoredGivesStartingAmountsAnnouncesInOrderAndWritesNothing) {
  Wallet::Initialize(catalog_.get());

  // The dash means that nothing was on disk: starting amounts live in memory until a first change.
  EXPECT_THAT(seen_, ElementsAre("coin=50 get=50 disk=-", "Gem=5 get=5 disk=-"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("WALLET_COIN"));
  EXPECT_THAT(Flushes(), IsEmpty());
}

TEST_F(WalletTest, StoredBalanceWinsOverStartingAmountAndASecondInitializeRereadsTheStore) {
  engine::PlayerPrefs::SetInt("WALLET_COIN", 120);
  Wallet::Initialize(catalog_.get());
  EXPECT_EQ(Wallet::GetBalance("coin"), 120);

  // Changes the store behind the wallet's back. The running balance of 120 is dropped for the 7
  // that is now stored.
  engine::PlayerPrefs::SetInt("WALLET_COIN", 7);
  seen_.clear();
  Wallet::Initialize(catalog_.get());
  EXPECT_EQ(Wallet::GetBalance(coin_.get()), 7);
  EXPECT_EQ(seen_.size(), 2u);
}

TEST_F(WalletTest, EveryEffectiveChangeIsStoredAndFlushedBeforeItIsAnnounced) {
  Wallet::Initialize(catalog_.get());
  seen_.clear();

  Wallet::Add("coin", 10);
  // Ids match in any case. The balance went from 50 to 60 with the add, so this spends exactly all
  // of it and leaves 0.
  EXPECT_TRUE(Wallet::Spend("COIN", 60));
  Wallet::ResetBalance("Coin");
  Wallet::ResetBalance(coin_.get());  // already at its starting amount: still stored and announced

  EXPECT_THAT(seen_, ElementsAre("coin=60 get=60 disk=60", "coin=0 get=0 disk=0", "coin=50 get=50 disk=50",
                                 "coin=50 get=50 disk=50"));
  // One flush per change, including the last reset, which left the balance at 50.
  EXPECT_EQ(Flushes().size(), 4u);
}

// A request the wallet must turn down, together with the balance held when it is made.
struct RefusedCase {
  const char* what;
  int balance;
  int amount;
  bool spend;  // else Add
};

TEST_F(WalletTest, RefusedRequestsChangeWriteAndAnnounceNothing) {
  const RefusedCase cases[] = {
      {"add zero", 20, 0, false},
      {"add negative", 20, -5, false},
      {"spend more than held", 20, 30, true},
      {"spend zero", 20, 0, true},
      {"spend negative", 20, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The wallet has no setter for a balance, so the test stores it first and lets Initialize read
    // it.
    engine::PlayerPrefs::SetInt("WALLET_COIN", c.balance);
    Wallet::Initialize(catalog_.get());
    seen_.clear();
    // Counted after the set-up, so that the comparison below covers just the refused request.
    size_t flushes = Flushes().size();

    // Spend reports the refusal through its result. Add reports nothing, so only the unchanged
    // state can show it.
    if (c.spend)
      EXPECT_FALSE(Wallet::Spend("coin", c.amount));
    else
      Wallet::Add("coin", c.amount);

    EXPECT_EQ(Wallet::GetBalance("coin"), c.balance);
    EXPECT_THAT(seen_, IsEmpty());
    EXPECT_EQ(Flushes().size(), flushes);
  }
}

TEST_F(WalletTest, SpendingTheWholeBalanceSucceedsAndHasEnoughOfZeroHolds) {
  engine::PlayerPrefs::SetInt("WALLET_COIN", 30);
  Wallet::Initialize(catalog_.get());
  EXPECT_TRUE(Wallet::HasEnough("coin", 0));
  EXPECT_TRUE(Wallet::Spend("coin", 30));
  EXPECT_EQ(Wallet::GetBalance("coin"), 0);
  // The balance is 0 here, and asking for 0 still holds: the comparison includes equality.
  EXPECT_TRUE(Wallet::HasEnough(coin_.get(), 0));
  EXPECT_FALSE(Wallet::HasEnough(coin_.get(), 1));
}

TEST_F(WalletTest, UnlistedIdWarnsWithTheIdAsPassedAndTouchesNothing) {
  Wallet::Initialize(catalog_.get());
  seen_.clear();
  engine::LogCapture log;

  // The trailing space makes this a different id. Ids are not trimmed, and the warning repeats the
  // text exactly as passed.
  EXPECT_EQ(Wallet::GetBalance("gem "), 0);
  Wallet::Add("diamond", 5);
  EXPECT_FALSE(Wallet::Spend("Ruby", 1));
  // An unknown id fails even for an amount of 0, which any listed currency with a balance of 0 or
  // more would satisfy.
  EXPECT_FALSE(Wallet::HasEnough("ruby", 0));
  Wallet::ResetBalance("x");

  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayerWallet] Currency 'gem ' not found."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayerWallet] Currency 'diamond' not found."));
  // One warning for each of the five calls above.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);
  EXPECT_THAT(seen_, IsEmpty());
  EXPECT_THAT(Flushes(), IsEmpty());
}

TEST_F(WalletTest, BeforeInitializeIdsAreUnknownAndAssetsHoldZero) {
  engine::LogCapture log;
  EXPECT_EQ(Wallet::GetBalance("coin"), 0);
  // An asset the wallet has not loaded reads as 0, not as its starting amount of 50, and gives no
  // warning. The single warning counted below comes from the lookup by id.
  EXPECT_EQ(Wallet::GetBalance(coin_.get()), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(WalletTest, EmptyAndBlankEntriesAreSkippedAndIdsDifferingInCaseShareOneKey) {
  auto blank = MakeAsset<CurrencySO>("Blank", R"({"_uniqueID": "  "})");
  // Differs from "coin" in case alone, so both currencies use the key WALLET_COIN.
  auto shout = MakeAsset<CurrencySO>("Shout", R"({"_uniqueID": "COIN", "_startingAmount": 9})");
  catalog_->currencies = {nullptr, blank.get(), coin_.get(), shout.get()};
  Wallet::Initialize(catalog_.get());

  EXPECT_THAT(seen_, ElementsAre("coin=50 get=50 disk=-", "COIN=9 get=9 disk=-"));
  // The id map resolves to the later entry; both keep their balances in memory.
  Wallet::Add("coin", 1);
  // The id "coin" leads to the later entry, so 9 + 1 = 10 lands here and the first currency keeps
  // its 50. The shared key holds what was written last, 10.
  EXPECT_EQ(Wallet::GetBalance(shout.get()), 10);
  EXPECT_EQ(Wallet::GetBalance(coin_.get()), 50);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("WALLET_COIN"), 10);
}

// A starting balance, the amount added, and the balance expected afterwards.
struct EdgeCase {
  int balance;
  int amount;
  int expected;
};

// At the top of int the balance stays at the largest value instead of wrapping to a negative
// one; sums that fit are exact.
TEST_F(WalletTest, AddingPastTheLargestBalanceStopsThere) {
  constexpr int kMax = 2147483647;
  constexpr int kMin = -2147483647 - 1;
  // Five below the top plus 10 would pass the limit by 5 and stops there, while ten below plus 10
  // lands on it exactly. The smallest int plus the largest is -1, which fits. Negative stored
  // balances are loaded as they are.
  const EdgeCase cases[] = {
      {kMax - 5, 10, kMax}, {kMax, 1, kMax}, {100, kMax, kMax}, {kMax - 10, 10, kMax}, {kMin, kMax, -1}, {-5, 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} + {}", c.balance, c.amount));
    engine::PlayerPrefs::SetInt("WALLET_COIN", c.balance);
    Wallet::Initialize(catalog_.get());
    seen_.clear();

    Wallet::Add("coin", c.amount);

    EXPECT_EQ(Wallet::GetBalance("coin"), c.expected);
    // The announcement also comes when the balance was at the top already and could not change.
    EXPECT_THAT(seen_, ElementsAre(fmt::format("coin={0} get={0} disk={0}", c.expected)));
  }
}

// Ids are upper-cased letter by letter through Unicode, not only in ASCII; white space of
// every kind makes a blank id.
TEST_F(WalletTest, AccentedIdsShareOneKeyInAnyCaseAndUnicodeBlanksAreSkipped) {
  auto cafe = MakeAsset<CurrencySO>("Cafe", R"({"_uniqueID": "caf\u00e9", "_startingAmount": 4})");
  // A no-break space, an ideographic space and an em space. A check for ASCII white space alone
  // would take this for a real id.
  auto blank = MakeAsset<CurrencySO>("Blank", R"({"_uniqueID": "\u00a0\u3000\u2003"})");
  catalog_->currencies = {blank.get(), cafe.get()};
  engine::LogCapture log;
  Wallet::Initialize(catalog_.get());

  EXPECT_EQ(seen_.size(), 1u) << "the blank id is skipped";
  Wallet::Add("CAF\u00c9", 3);
  EXPECT_EQ(Wallet::GetBalance("Caf\u00e9"), 7);
  // The default of -1 tells a missing key from a stored 0. The key carries the upper-case accented
  // letter, so the lower-case form must not exist.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("WALLET_CAF\u00c9", -1), 7);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("WALLET_CAF\u00e9"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(WalletTest, UnlistedAssetStartsAtZeroAndItsFirstChangeWritesItsKey) {
  auto star = MakeAsset<CurrencySO>("Star", R"({"_uniqueID": "star", "_startingAmount": 40})");
  // The currency is not in the catalogue, so neither this stored value nor its starting amount of
  // 40 is ever read.
  engine::PlayerPrefs::SetInt("WALLET_STAR", 99);
  Wallet::Initialize(catalog_.get());

  EXPECT_EQ(Wallet::GetBalance(star.get()), 0);
  // Counts from 0, so the key then holds 3 and the 99 stored before is overwritten.
  Wallet::Add(star.get(), 3);
  EXPECT_EQ(Wallet::GetBalance(star.get()), 3);
  auto disk = OnDisk();
  ASSERT_TRUE(disk);
  EXPECT_EQ(std::get<int>(disk->at("WALLET_STAR")), 3);
}

TEST_F(WalletTest, BalancesSurviveARestartThroughTheStore) {
  Wallet::Initialize(catalog_.get());
  Wallet::Add("coin", 25);
  // Drops the balances in memory, and reopening the store leaves what was flushed. Finding 50 + 25
  // = 75 afterwards, and not the starting 50, shows that the value came from disk.
  Wallet::ResetForTests();
  ReopenPrefs();

  Wallet::Initialize(catalog_.get());
  EXPECT_EQ(Wallet::GetBalance("coin"), 75);
}

TEST_F(WalletTest, CatalogueAndCurrencyButtonsResetAndAddThroughTheWallet) {
  engine::PlayerPrefs::SetInt("WALLET_COIN", 3);
  engine::PlayerPrefs::SetInt("WALLET_GEM", 4);
  Wallet::Initialize(catalog_.get());
  // Added after Initialize, so the reset loop meets an empty entry and must step over it.
  catalog_->currencies.push_back(nullptr);
  seen_.clear();

  // Resets in catalogue order, each currency with its own write and announcement. The add that
  // follows starts from the 50 restored here.
  catalog_->ResetAllBalance();
  coin_->Add(2);

  EXPECT_THAT(seen_, ElementsAre("coin=50 get=50 disk=50", "Gem=5 get=5 disk=5", "coin=52 get=52 disk=52"));
}

TEST_F(WalletTest, InitializerLoadsTheBalancesWhenItStarts) {
  engine::PlayerPrefs::SetInt("WALLET_GEM", 11);
  auto* initializer = engine::GameObject::Create("Systems")->AddComponent<Solvane::WalletInitializer>();
  // Setting the catalogue after AddComponent is early enough, because the initializer reads it
  // when it starts, in the first step, and not when it wakes.
  initializer->_catalog = catalog_.get();
  EXPECT_THAT(seen_, IsEmpty());

  engine::Engine::Step();
  EXPECT_EQ(Wallet::GetBalance("gem"), 11);
  EXPECT_EQ(seen_.size(), 2u);
}

}  // namespace
}  // namespace coretest
