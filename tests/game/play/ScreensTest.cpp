// What the player sees of the shipped screens, booted as the host boots them: the video cover
// while an advertisement plays, the hint button after the hint, the settings switches across
// a relaunch.
#include <gmock/gmock.h>

#include "GameplayBoot.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UIAdOverlay.h"
#include "game/ui/UIButtonSettings.h"
#include "game/ui/UIHintButton.h"
#include "game/ui/UISettings.h"

namespace playtest {
namespace {

using engine::GameObject;
using engine::Transform;

class ScreensTest : public GameplayBootTest {
 protected:
  static GameObject* FindUnder(Transform* at, const std::string& name) {
    for (Transform* child : at->children()) {
      if (child->gameObject()->name() == name) return child->gameObject();
      if (GameObject* found = FindUnder(child, name)) return found;
    }
    return nullptr;
  }
  static GameObject* Find(const std::string& name) {
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
      if (root->name() == name) return root;
      if (GameObject* found = FindUnder(root->transform(), name)) return found;
    }
    ADD_FAILURE() << "no object named " << name;
    return nullptr;
  }
  // A press, then the frames of its press animation.
  static void Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Press();
    StepUntil([] { return false; }, 20);
  }

  static GameObject* AdCover() { return FindUnder(Find("AdOverlay")->transform(), "Root"); }

  // The host run again on the preference file the last one left.
  void Relaunch() {
    testsupport::ResetStatics();
    engine::PlayerPrefs::Close();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    ASSERT_TRUE(engine::DataLayer::LoadAllOrReport());
    Solvane::Bootstrapper::Register();
    engine::PlayerPrefs::Open(dir_ / "prefs.json");
    BootToPlaying();
  }

  static UISettings* OpenSettings() {
    Click(engine::FindObjectOfType<UIButtonSettings>()->GetComponent<engine::Button>());
    auto* settings = engine::FindObjectOfType<UISettings>();
    EXPECT_NE(settings, nullptr) << "the settings screen did not open";
    return settings;
  }
  // Where the knob sits on its track: below 0 on the off side, above 0 on the on side.
  static float KnobSide(UIToggleButton* toggle) {
    auto centre = [](Transform* t) {
      auto corners = static_cast<engine::RectTransform*>(t)->GetWorldCorners();
      return (corners[0].x + corners[2].x) * 0.5f;
    };
    Transform* knob = FindUnder(toggle->transform(), "Knob")->transform();
    return centre(knob) - centre(toggle->transform());
  }
};

TEST_F(ScreensTest, AVideoCoversTheGameWithItsSecondsLeftAndTheWholeHintButtonGoesAfterTheReward) {
  // The second level: the first one's tutorial gives its hint away for free.
  StoreProgress(1, 0);
  BootToPlaying();
  GameObject* hintButton = engine::FindObjectOfType<UIHintButton>()->gameObject();
  EXPECT_FALSE(AdCover()->activeSelf());

  Click(hintButton->GetComponent<engine::Button>());
  Click(Find("VideoButton")->GetComponent<engine::Button>());
  ASSERT_EQ(Sdk::PublisherAdsSdk::PlayingCount(), 1);
  engine::Engine::Step();
  ASSERT_TRUE(AdCover()->activeInHierarchy());
  auto* remaining = FindUnder(AdCover()->transform(), "Remaining")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(remaining->text(), "2");
  // Nothing under the cover can be touched while it plays.
  const engine::Vector2 middle(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  auto hits = engine::EventSystem::RaycastAll(middle);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject.get(), AdCover());

  StepUntil([] { return Sdk::PublisherAdsSdk::CurrentVideo()->remainingSeconds < 1.0f; });
  engine::Engine::Step();
  EXPECT_EQ(remaining->text(), "1");

  StepUntil([] { return Sdk::PublisherAdsSdk::PlayingCount() == 0; });
  engine::Engine::Step();
  EXPECT_FALSE(AdCover()->activeSelf());
  EXPECT_THAT(recorder_->events, ::testing::ElementsAre("BoosterUsed(hint_booster)"));
  EXPECT_FALSE(hintButton->activeInHierarchy()) << "the whole button retires, not only its icon";
}

TEST_F(ScreensTest, ARefusedVideoNeverShowsTheCover) {
  BootToPlaying();
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Failed);
  for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
  engine::Engine::Step();
  Popup()._reviveButton->Press();
  engine::Engine::StepFrames(5);
  EXPECT_FALSE(AdCover()->activeSelf());
  EXPECT_TRUE(Popup().IsCountingDown());
}

TEST_F(ScreensTest, SwitchKnobsSlideToTheOffSideAndBackAndARelaunchShowsTheStoredSide) {
  BootToPlaying();
  UISettings* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  UIToggleButton* music = settings->toggleMusic.get();
  EXPECT_GT(KnobSide(music), 0.0f);

  // The slide ends where the stored state would put the knob at once.
  Click(music->GetComponent<engine::Button>());
  EXPECT_FALSE(music->IsOn());
  EXPECT_LT(KnobSide(music), 0.0f);
  const float offX = FindUnder(music->transform(), "Knob")->transform()->localPosition().x;
  Click(music->GetComponent<engine::Button>());
  EXPECT_GT(KnobSide(music), 0.0f);
  Click(music->GetComponent<engine::Button>());
  Click(settings->toggleHaptic->GetComponent<engine::Button>());
  ASSERT_TRUE(Solvane::Sounds::Sound::IsMuted(Solvane::Sounds::SoundType::Music));

  Relaunch();
  settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_LT(KnobSide(settings->toggleMusic.get()), 0.0f);
  EXPECT_FLOAT_EQ(FindUnder(settings->toggleMusic->transform(), "Knob")->transform()->localPosition().x, offX);
  EXPECT_GT(KnobSide(settings->toggleSFX.get()), 0.0f);
  EXPECT_LT(KnobSide(settings->toggleHaptic.get()), 0.0f);
}

}  // namespace
}  // namespace playtest
