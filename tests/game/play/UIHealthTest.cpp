// The hearts display on a scene built in code: which hearts fill, which break, and that a display
// only takes lives while it is enabled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/RectTransform.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/board/Diagram.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/ui/UIHealth.h"
#include "support/Statics.h"

namespace playtest {
namespace {

using GameSystems::PlayerHealthSystem;

class UIHealthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  }
  void TearDown() override { Reset(); }
  static void Reset() { testsupport::ResetStatics(); }

  // A display whose content holds `hearts` heart widgets, and one plain child that is no heart.
  UIHealth* MakeDisplay(int hearts) {
    auto* display = engine::GameObject::Create<engine::RectTransform>("Hearts");
    auto* content = engine::GameObject::Create<engine::RectTransform>("Content");
    content->transform()->SetParent(display->transform());
    for (int i = 0; i < hearts; ++i) {
      auto* heart = engine::GameObject::Create<engine::RectTransform>("Heart");
      heart->transform()->SetParent(content->transform());
      auto* full = engine::GameObject::Create<engine::RectTransform>("Full");
      auto* empty = engine::GameObject::Create<engine::RectTransform>("Empty");
      full->transform()->SetParent(heart->transform());
      empty->transform()->SetParent(heart->transform());
      auto* widget = heart->AddComponent<UIHeart>();
      widget->_activeState = full;
      widget->_inactiveState = empty;
    }
    engine::GameObject::Create<engine::RectTransform>("Spacer")->transform()->SetParent(content->transform());
    display->SetActive(false);
    auto* ui = display->AddComponent<UIHealth>();
    ui->_content = content->transform();
    display->SetActive(true);
    return ui;
  }

  static std::string Hearts(const UIHealth& ui) {
    std::string shown;
    for (const auto& heart : ui.Hearts()) shown += heart->_activeState->activeSelf() ? 'F' : '-';
    return shown;
  }
};

TEST_F(UIHealthTest, EachWrongJudgementEmptiesOneHeartAndTheLastOneMeansDefeat) {
  UIHealth* ui = MakeDisplay(3);
  EXPECT_EQ(Hearts(*ui), "FFF");
  int deaths = 0;
  PlayerHealthSystem::OnPlayerDied.Add(engine::EventKey(), [&] { ++deaths; });

  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(Hearts(*ui), "FF-");
  Diagram::OnIncorrect.Invoke();
  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(Hearts(*ui), "---");
  EXPECT_EQ(deaths, 1);
  // Without an initialised machine the Defeat request is dropped; the lives stay at 0.
  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 0);
}

TEST_F(UIHealthTest, HeartsFollowTheCountNotTheMaximum) {
  UIHealth* four = MakeDisplay(4);
  EXPECT_EQ(Hearts(*four), "FFF-");
  PlayerHealthSystem::Revive(5);
  EXPECT_EQ(Hearts(*four), "FFFF");
  Solvane::GameLoop::LevelManager::OnLevelLoaded.Invoke();
  EXPECT_EQ(Hearts(*four), "FFF-");
}

TEST_F(UIHealthTest, ATwoHeartDisplayShowsNothingOfTheThirdLife) {
  UIHealth* two = MakeDisplay(2);
  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(Hearts(*two), "FF");
  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(Hearts(*two), "F-");
}

TEST_F(UIHealthTest, ADisabledDisplayTakesNoLives) {
  UIHealth* ui = MakeDisplay(3);
  ui->gameObject()->SetActive(false);
  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);

  // A new display shows the carried-over lives from its wake on.
  PlayerHealthSystem::TakeDamage(2);
  EXPECT_EQ(Hearts(*MakeDisplay(3)), "F--");
}

}  // namespace
}  // namespace playtest
