// The coin label, the end-of-level reward and the level label.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/TextLabel.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "game/flow/LevelDataSO.h"
#include "game/ui/UICoinLabel.h"
#include "game/ui/UIEndGameRewards.h"
#include "game/ui/UILevelLabel.h"

namespace hudtest {
namespace {

using engine::Ref;
using engine::TextLabel;
using Solvane::GameLoop::CompositeLevelDataSO;
using Solvane::GameLoop::LevelCatalogSO;
using Solvane::GameLoop::LevelManager;

// Three text displays are checked against live static services: one follows the wallet, one pays
// coins into it, and one follows the current level. Each component is added to an inactive object
// and given its private fields through FieldOf, so activation runs its enable step with those
// fields already in place. The tests then change the wallet or load a level and read the texts
// back, stepping a frame only where the coin label needs it for its first refresh.
class HudLabelsTest : public HudTest {
 protected:
  TextLabel* MakeText(const std::string& name) {
    return MakeRect(name)->gameObject()->AddComponent<TextLabel>();
  }

  // Catalogue: index 0 and 1 single boards, index 2 a composite of two.
  void MakeCatalog() {
    single_ = engine::MakeObject<LevelDataSO>();
    sub_ = engine::MakeObject<LevelDataSO>();
    composite_ = engine::MakeObject<CompositeLevelDataSO>();
    // One asset fills both slots, since the label tests need a level with sub-levels but never
    // tell the boards apart.
    composite_->subLevels = {sub_.get(), sub_.get()};
    catalog_ = engine::MakeObject<LevelCatalogSO>();
    catalog_->levels = {single_.get(), single_.get(), composite_.get()};
    // Starts at index 0, sub-level 0, so a label enabled straight afterwards reads "Level 1".
    LevelManager::Initialize(catalog_.get(), 0, 0);
  }

  // The catalogue and the composite are filled from raw pointers, so these members keep the assets
  // alive for the length of the test.
  std::shared_ptr<LevelDataSO> single_, sub_;
  std::shared_ptr<CompositeLevelDataSO> composite_;
  // Hides the base fixture's currency catalogue of the same name; that one stays held by the base,
  // so the wallet still knows "coin" after MakeCatalog.
  std::shared_ptr<LevelCatalogSO> catalog_;
};

TEST_F(HudLabelsTest, CoinLabelShowsBalanceAtStartAndFollowsChangesOnlyWhileEnabled) {
  Coins(40);
  auto* label = AddDormant<UICoinLabel>("Coins");
  TextLabel* text = MakeText("Text");
  FieldOf<Ref<TextLabel>>(*label, "_txtCoin") = text;
  label->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "") << "enabling alone does not refresh";
  Step();
  EXPECT_EQ(text->text(), "40");

  // No frame is stepped here: the text has to change within the Add call itself.
  Solvane::Wallet::Add("coin", 5);
  EXPECT_EQ(text->text(), "45");

  label->setEnabled(false);
  // The wallet goes to 50 while the text stays at 45.
  Solvane::Wallet::Add("coin", 5);
  EXPECT_EQ(text->text(), "45") << "a disabled label keeps the old value";
  label->setEnabled(true);
  EXPECT_EQ(text->text(), "45");
  // 50 - 20 = 30 shows that the label writes the wallet's whole balance. Applying only the change
  // to its old text would give 25.
  Solvane::Wallet::Spend("coin", 20);
  EXPECT_EQ(text->text(), "30");
}

TEST_F(HudLabelsTest, CoinLabelWithoutTextDoesNothing) {
  Coins(10);
  auto* label = AddDormant<UICoinLabel>("Coins");
  label->gameObject()->SetActive(true);
  Step();
  EXPECT_NO_THROW(Solvane::Wallet::Add("coin", 1));
}

TEST_F(HudLabelsTest, EndGameRewardsPaysOutOnEveryShowingAndWritesBothTexts) {
  struct Case {
    int reward;
    int balanceAfterFirst;
    const char* rewardText;
  };
  // The zero reward checks that both texts are still written when the balance does not move.
  for (const Case& c : {Case{25, 125, "x25"}, Case{0, 100, "x0"}}) {
    SCOPED_TRACE(c.reward);
    // Resets the balance first, so the second case starts from 100 again and not from what the
    // first one paid out.
    Coins(100);
    auto* panel = AddDormant<UIEndGameRewards>("Rewards");
    TextLabel* balance = MakeText("Balance");
    TextLabel* rewarded = MakeText("Rewarded");
    FieldOf<int>(*panel, "_amountCoinsRewarded") = c.reward;
    FieldOf<Ref<TextLabel>>(*panel, "_txtCoinsBalance") = balance;
    FieldOf<Ref<TextLabel>>(*panel, "_txtCoinsRewarded") = rewarded;
    auto* coinLabel = AddDormant<UICoinLabel>("Coins");
    TextLabel* coinText = MakeText("CoinText");
    FieldOf<Ref<TextLabel>>(*coinLabel, "_txtCoin") = coinText;
    coinLabel->gameObject()->SetActive(true);
    // Gives the coin label its first refresh before the payout, so the later check on its text
    // depends on the wallet's change and not on its start.
    Step();

    panel->gameObject()->SetActive(true);
    EXPECT_EQ(Balance(), c.balanceAfterFirst);
    EXPECT_EQ(balance->text(), std::to_string(c.balanceAfterFirst));
    EXPECT_EQ(rewarded->text(), c.rewardText);
    EXPECT_EQ(coinText->text(), std::to_string(c.balanceAfterFirst));

    panel->gameObject()->SetActive(false);
    // Hiding and showing again pays a second time: 100 + 25 + 25 = 150 in the first case.
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(Balance(), c.balanceAfterFirst + c.reward) << "every showing pays out once more";
  }
}

TEST_F(HudLabelsTest, EndGameRewardsWithoutTextsStillPays) {
  Coins(10);
  auto* panel = AddDormant<UIEndGameRewards>("Rewards");
  FieldOf<int>(*panel, "_amountCoinsRewarded") = 7;
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(Balance(), 17);
}

TEST_F(HudLabelsTest, LevelLabelReadsLevelNumberAndStepsAsideOnCompositeLevels) {
  MakeCatalog();
  auto* label = AddDormant<UILevelLabel>("LevelLabel");
  TextLabel* text = MakeText("Text");
  // A position that neither kind of level uses, so the (0, 0) below proves the label sets the
  // position itself on a single board.
  text->rectTransform()->setAnchoredPosition({12, 34});
  FieldOf<Ref<TextLabel>>(*label, "_txtLevel") = text;
  label->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "Level 1") << "runs at once when enabled";
  EXPECT_EQ(text->rectTransform()->anchoredPosition(), engine::Vector2(0, 0));

  LevelManager::LoadLevel(2, 0);
  EXPECT_EQ(text->text(), "Level 3");
  EXPECT_EQ(text->rectTransform()->anchoredPosition(), engine::Vector2(-50, 0));

  // Back on a single board the text must return to exactly (0, 0), so the composite's shift does
  // not pile up from load to load.
  LevelManager::LoadLevel(1, 0);
  EXPECT_EQ(text->text(), "Level 2");
  EXPECT_EQ(text->rectTransform()->anchoredPosition(), engine::Vector2(0, 0));

  label->setEnabled(false);
  LevelManager::LoadLevel(2, 0);
  EXPECT_EQ(text->text(), "Level 2") << "unsubscribed while disabled";
}

TEST_F(HudLabelsTest, LevelLabelUsesItsOffsetAndSurvivesAMissingText) {
  MakeCatalog();
  // The composite is loaded before the label exists, so the offset has to be applied on enabling,
  // without a level change to trigger it.
  LevelManager::LoadLevel(2, 0);
  auto* label = AddDormant<UILevelLabel>("LevelLabel");
  TextLabel* text = MakeText("Text");
  FieldOf<Ref<TextLabel>>(*label, "_txtLevel") = text;
  FieldOf<engine::Vector2>(*label, "_offset") = {-80, 10};
  label->gameObject()->SetActive(true);
  EXPECT_EQ(text->rectTransform()->anchoredPosition(), engine::Vector2(-80, 10));

  // With no text assigned, both enabling and a later level load must pass quietly.
  auto* bare = AddDormant<UILevelLabel>("Bare");
  bare->gameObject()->SetActive(true);
  EXPECT_NO_THROW(LevelManager::LoadLevel(0, 0));
}

}  // namespace
}  // namespace hudtest
