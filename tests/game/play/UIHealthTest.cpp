// The hearts display on a scene built in code: which hearts fill, which break, and that a display
// only takes lives while it is enabled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "framework/arttoolkit/Particles.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/log/Log.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/GameStateConfigSO.h"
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

// The heart-break effect, from a particle asset of its own stored under the id the hearts ask for.
class HeartBreakTest : public UIHealthTest {
 protected:
  using Particles = Solvane::ArtToolkit::Particles;

  void SetUp() override {
    UIHealthTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("heartbreak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "fx");
    Write("fx/spark.template.json", R"({"objects": [{"id": 1, "name": "Spark", "components": [
        {"id": 2, "type": "PooledParticle"}, {"id": 3, "type": "ParticleSystem"}]}]})");
    Write("fx/heart.asset.json", R"({"type": "ParticlesSO", "fields": {
        "_pooledParticle": "fx/spark.template.json#PooledParticle", "_editableId": true,
        "_id": "PARTICLE_UI_HEARTBREAK", "_duration": 10, "_poolStartSize": 8}})");
    Write("fx/catalog.asset.json", R"({"type": "ParticlesCatalogSO", "fields": {"Particles": ["fx/heart.asset.json"]}})");
    engine::DataLayer::Initialize(root_);
    heart_ = engine::Assets::Load<Solvane::ArtToolkit::ParticlesSO>("fx/heart.asset.json");
    auto* systems = engine::GameObject::Create("Systems")->transform();
    Particles::Initialize(engine::Assets::Load<Solvane::ArtToolkit::ParticlesCatalogSO>("fx/catalog.asset.json"),
                          engine::Ref<engine::Transform>(systems))
        .Forget();
    for (int i = 0; i < 10 && !Particles::IsInitialized(); ++i) engine::Engine::Step();
    ASSERT_TRUE(Particles::IsInitialized());
  }
  void TearDown() override {
    Particles::ResetForTests();
    UIHealthTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Write(const std::string& path, const std::string& text) const { std::ofstream(root_ / path) << text; }

  // Spreads the hearts out, so each effect can be told by where it plays.
  UIHealth* Display(int hearts) {
    UIHealth* ui = MakeDisplay(hearts);
    for (size_t i = 0; i < ui->Hearts().size(); ++i)
      ui->Hearts()[i]->transform()->setPosition({static_cast<float>(i) * 2, 3, 0});
    return ui;
  }
  // "<heart index>" for each effect that is out, found by its parent and its position.
  std::vector<int> Broken(const UIHealth& ui) const {
    std::vector<int> broken;
    for (const auto& copy : heart_->Pool()->GetAllActive()) {
      for (size_t i = 0; i < ui.Hearts().size(); ++i) {
        engine::Transform* empty = ui.Hearts()[i]->_inactiveState->transform();
        if (copy->transform()->parent() == empty && copy->transform()->position() == empty->position())
          broken.push_back(static_cast<int>(i));
      }
    }
    return broken;
  }

  std::filesystem::path root_;
  engine::Ref<Solvane::ArtToolkit::ParticlesSO> heart_;
};

// A lost life breaks the heart at the new count with the effect, on that heart; a level start
// breaks the heart at the maximum, when the display has one; a fresh display breaks none.
TEST_F(HeartBreakTest, ALostLifeBreaksTheHeartItEmptiesWithTheEffect) {
  UIHealth* ui = Display(4);
  EXPECT_TRUE(Broken(*ui).empty()) << "drawn without effects when it wakes";

  Diagram::OnIncorrect.Invoke();
  EXPECT_THAT(Broken(*ui), ::testing::ElementsAre(2));
  Diagram::OnIncorrect.Invoke();
  EXPECT_THAT(Broken(*ui), ::testing::UnorderedElementsAre(2, 1));
  EXPECT_EQ(heart_->Pool()->GetAllActive().size(), 2u) << "one effect per lost life";
  ui->Hearts()[0]->SetState(true, true);
  EXPECT_EQ(heart_->Pool()->GetAllActive().size(), 2u) << "a heart that stays full breaks nothing";

  Particles::Release(heart_);
  Solvane::GameLoop::LevelManager::OnLevelLoaded.Invoke();
  EXPECT_THAT(Broken(*ui), ::testing::ElementsAre(3)) << "the heart past the maximum, at every level start";
}

// The last life lost behind the settings screen: Defeat comes when play resumes, not from the
// pause (which the table refuses, leaving a board to play on without lives); a restart from the
// settings, which brings a new display and full lives, loses nothing.
TEST_F(UIHealthTest, TheLastLifeLostWhilePausedMeansDefeatOncePlayResumes) {
  using Solvane::GameLoop::GameManager;
  using Solvane::GameLoop::GameState;
  auto config = engine::MakeObject<Solvane::GameLoop::GameStateConfigSO>();
  config->InitialState = GameState::Playing;
  config->ValidTransitions = {{GameState::Playing, GameState::Paused},
                              {GameState::Paused, GameState::Playing},
                              {GameState::Playing, GameState::Defeat},
                              {GameState::Defeat, GameState::Playing}};
  GameManager::Initialize(config.get());
  engine::LogCapture log;

  for (bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "restarted from the settings" : "resumed");
    PlayerHealthSystem::Reset();
    if (GameManager::CurrentState() != GameState::Playing) GameManager::ChangeState(GameState::Playing);
    UIHealth* ui = MakeDisplay(3);
    GameManager::ChangeState(GameState::Paused);
    for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
    ASSERT_TRUE(PlayerHealthSystem::IsDead());
    engine::Engine::StepFrames(30);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
    if (restarted) {
      engine::Object::Destroy(ui->gameObject());
      engine::Engine::Step();
      PlayerHealthSystem::Reset();
    }
    GameManager::ChangeState(GameState::Playing);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(GameManager::CurrentState(), restarted ? GameState::Playing : GameState::Defeat);
    if (!restarted) engine::Object::Destroy(ui->gameObject());
    engine::Engine::Step();
  }
  EXPECT_FALSE(log.ContainsSubstring("Invalid transition"));
}

}  // namespace
}  // namespace playtest
