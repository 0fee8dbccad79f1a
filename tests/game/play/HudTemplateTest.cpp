// The shipped heads-up display template, wired as the gameplay scene places it.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/gameloop/GameStateConfigSO.h"
#include "game/ui/UIEndGameRewards.h"
#include "game/ui/UIHintButton.h"
#include "game/ui/UIHintPopup.h"
#include "game/ui/UISettings.h"

namespace hudtest {
namespace {

using engine::Button;
using engine::GameObject;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;

// Drives the real display template through its buttons and checks what the wallet, the game state
// and the sound settings make of it. SetUp starts the services, puts the game in its playing
// state, creates the flow object and places the template under a canvas. Tests then reach objects
// by path with Find and press them with Click, which also runs the frames the press animation
// needs before the outcome is read.
class HudTemplateTest : public HudTest {
 protected:
  void SetUp() override {
    // The base goes first, as it resets the static services; anything set up before it would be
    // lost.
    HudTest::SetUp();
    states_ = engine::MakeObject<Solvane::GameLoop::GameStateConfigSO>();
    states_->InitialState = GameState::Playing;
    GameManager::Initialize(states_.get());
    GameSession::SetGameInitialize();
    GameObject::Create("GameFlow")->AddComponent<GameFlow>();
    GameObject* canvas = GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    hud_ = engine::Instantiate(engine::Assets::LoadTemplate("ui/Hud.template.json").get(), canvas->transform());
    // One frame lets the new objects start before a test looks at them.
    Step();
  }
  void TearDown() override {
    // Loaded templates are dropped before the base resets the static services.
    engine::Assets::ForgetAll();
    HudTest::TearDown();
  }

  // Walks down from the display's root one name at a time: "HintPopup/Root" looks for "HintPopup"
  // among the root's children, then "Root" among that child's. Inactive objects are found too,
  // which the tests rely on for closed screens. Among siblings of the same name the last one wins,
  // and a missing step gives null.
  GameObject* Find(const std::string& path) const {
    engine::Transform* at = hud_->transform();
    size_t from = 0;
    while (at && from <= path.size()) {
      size_t slash = path.find('/', from);
      std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      engine::Transform* next = nullptr;
      for (engine::Transform* child : at->children())
        if (child->gameObject()->name() == name) next = child;
      at = next;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return at ? at->gameObject() : nullptr;
  }
  void Click(const std::string& path) {
    GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<Button>()->Press();
    // The button's effect may wait for its press animation to complete, so callers can check the
    // result as soon as Click returns.
    AfterPress();
  }

  std::shared_ptr<Solvane::GameLoop::GameStateConfigSO> states_;
  GameObject* hud_ = nullptr;
};

// Opening the popup costs nothing; the coins button takes the 50 it shows, leaving 80 - 50 = 30 in
// both the wallet and the coin label.
TEST_F(HudTemplateTest, HintButtonOpensThePopupAndCoinsBuyTheHint) {
  Coins(80);
  EXPECT_FALSE(Find("HintPopup/Root")->activeSelf());
  Click("HintButton");
  ASSERT_TRUE(Find("HintPopup/Root")->activeSelf());
  EXPECT_EQ(Find("HintPopup/Root/Panel/CoinsButton/Cost")->GetComponent<engine::TextLabel>()->text(), "50");
  Click("HintPopup/Root/Panel/CoinsButton");
  EXPECT_EQ(Balance(), 30);
  EXPECT_FALSE(Find("HintPopup/Root")->activeSelf());
  // The whole button retires, not only its icon.
  EXPECT_FALSE(Find("HintButton")->activeSelf());
  EXPECT_FALSE(Find("HintButton")->GetComponent<Button>()->interactable());
  EXPECT_EQ(Find("Coins/Amount")->GetComponent<engine::TextLabel>()->text(), "30");
}

TEST_F(HudTemplateTest, SettingsButtonPausesAndTheScreenResumes) {
  EXPECT_FALSE(Find("SettingsScreen")->activeSelf());
  Click("SettingsButton");
  EXPECT_TRUE(Find("SettingsScreen")->activeSelf());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  // This press and the next happen while the game is paused, so the screen's buttons must keep
  // working in that state. The name in the path has to match the template's exactly, symbol
  // included.
  Click("SettingsScreen/Panel/🔊 SoundRow/Toggle");
  EXPECT_TRUE(Solvane::Sounds::Sound::IsMuted(Solvane::Sounds::SoundType::SFX));
  Click("SettingsScreen/Panel/CloseButton");
  EXPECT_FALSE(Find("SettingsScreen")->activeSelf());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
}

TEST_F(HudTemplateTest, GameplaySceneWithTheHudAndRewardPanelValidates) {
  EXPECT_NO_THROW(engine::SceneFiles::Validate("scn_Gameplay"));
  // The reward panel is inspected as a template and not placed in the scene, so this checks only
  // that the component is there and not its payout.
  GameObject* reward = engine::Assets::LoadTemplate("ui/RewardPanel.template.json").get();
  ASSERT_NE(reward, nullptr);
  EXPECT_NE(reward->GetComponent<UIEndGameRewards>(), nullptr);
}

}  // namespace
}  // namespace hudtest
