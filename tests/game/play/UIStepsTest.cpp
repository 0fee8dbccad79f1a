// The row of sub-level markers, built from the shipped marker template.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/data/AssetPath.h"
#include "engine/data/Assets.h"
#include "engine/ui/UIImage.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "game/flow/LevelDataSO.h"
#include "game/ui/UISteps.h"

namespace hudtest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;
using Solvane::GameLoop::CompositeLevelDataSO;
using Solvane::GameLoop::LevelCatalogSO;
using Solvane::GameLoop::LevelManager;

// Sets up a catalogue with a level of four sub-levels at index 0 and a single-board level at index
// 1. Tests load levels through the level manager and read the row that results.
class UIStepsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    sub_ = engine::MakeObject<LevelDataSO>();
    four_ = engine::MakeObject<CompositeLevelDataSO>();
    // One sub-level object can stand in all four places, since the tests look at the number of
    // steps and not at their content.
    four_->subLevels = {sub_.get(), sub_.get(), sub_.get(), sub_.get()};
    single_ = engine::MakeObject<LevelDataSO>();
    levels_ = engine::MakeObject<LevelCatalogSO>();
    levels_->levels = {four_.get(), single_.get()};
    LevelManager::Initialize(levels_.get(), 0, 0);
    LevelManager::SetLoadSubLevel(true);

    steps_ = AddDormant<UISteps>("Steps");
    content_ = MakeRect("Content", steps_->transform());
    // The height of 9 is there to be kept: centring the row may change x only, and a y of 0 would
    // not reveal a reset.
    content_->setAnchoredPosition({3, 9});
    background_ = MakeRect("Background", steps_->transform());
    background_->setAnchorMin({0, 0});
    background_->setAnchorMax({1, 1});
    background_->setOffsetMin({-4, -1});
    background_->setOffsetMax({4, 1});
    // The fields are set by name while the object is still dormant, so the row has its references
    // before it is activated below.
    FieldOf<Ref<engine::Transform>>(*steps_, "_content") = content_;
    FieldOf<Ref<UIStepMarker>>(*steps_, "_stepMarkerPrefab") =
        engine::Assets::LoadTemplate("ui/StepMarker.template.json")->GetComponent<UIStepMarker>();
    FieldOf<Ref<RectTransform>>(*steps_, "_background") = background_;
    steps_->gameObject()->SetActive(true);
  }
  void TearDown() override {
    engine::Assets::ForgetAll();
    HudTest::TearDown();
  }

  // Searches direct children only and returns null when the name is absent. The helpers below use
  // the result unchecked, so they need a marker made from the full template.
  static GameObject* Part(const Ref<UIStepMarker>& marker, const std::string& name) {
    for (engine::Transform* child : marker->transform()->children())
      if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
  }
  // Not the opposite of Unreached: while the current marker fills, both of its objects are active
  // and both helpers return true.
  static bool Reached(const Ref<UIStepMarker>& m) { return Part(m, "Completed")->activeSelf(); }
  static bool Unreached(const Ref<UIStepMarker>& m) { return Part(m, "Incomplete")->activeSelf(); }
  static float Fill(const Ref<UIStepMarker>& m) {
    return Part(m, "Completed")->GetComponent<engine::UIImage>()->fillAmount();
  }

  std::shared_ptr<LevelDataSO> sub_, single_;
  std::shared_ptr<CompositeLevelDataSO> four_;
  std::shared_ptr<LevelCatalogSO> levels_;
  UISteps* steps_ = nullptr;
  RectTransform* content_ = nullptr;
  RectTransform* background_ = nullptr;
};

TEST_F(UIStepsTest, SecondOfFourSubLevelsLaysOutCentresAndAnimatesTheCurrentMarker) {
  LevelManager::LoadLevel(0, 1);

  const auto& steps = steps_->Steps();
  ASSERT_EQ(steps.size(), 4u);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    auto* rect = static_cast<RectTransform*>(steps[i]->transform());
    EXPECT_EQ(rect->parent(), content_);
    // Markers sit 5 apart at 0, 5, 10 and 15. The middle of that span is 7.5, hence the content's
    // x of -7.5 below. The first marker has no line, as nothing precedes it.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(5.0f * static_cast<float>(i), 0));
    EXPECT_EQ(Part(steps[i], "Line")->activeSelf(), i != 0);
    EXPECT_EQ(Reached(steps[i]), i < 2);
  }
  EXPECT_EQ(content_->anchoredPosition(), Vector2(-7.5f, 9)) << "x centred, y kept";
  // Only the vertical offsets follow the row; the horizontal margins of 4 from the set-up stay.
  EXPECT_EQ(background_->offsetMin(), Vector2(-4, -15));
  EXPECT_EQ(background_->offsetMax(), Vector2(4, 15));

  EXPECT_FLOAT_EQ(Fill(steps[0]), 1);
  EXPECT_FALSE(Unreached(steps[0]));
  EXPECT_FLOAT_EQ(Fill(steps[1]), 0) << "the current marker starts empty";
  EXPECT_TRUE(Unreached(steps[1])) << "until its fill completes";
  EXPECT_TRUE(Unreached(steps[3]));

  Step(6);  // about half the 0.2 s: out-cubic is near 1 - 0.5^3, a linear fill near 0.5
  EXPECT_GT(Fill(steps[1]), 0.8f);
  EXPECT_LT(Fill(steps[1]), 1.0f);
  EXPECT_TRUE(Unreached(steps[1]));
  // With the 0.1 s already stepped this makes 0.25 s, past the 0.2 s fill, so the marker is full
  // and its incomplete part is hidden.
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(Fill(steps[1]), 1);
  EXPECT_FALSE(Unreached(steps[1]));
}

TEST_F(UIStepsTest, SameCountReappliesStatesWithoutRebuilding) {
  LevelManager::LoadLevel(0, 1);  // sub-level loaded, then level loaded: built once, re-stated once
  // This must be a copy: a reference to the row's own list would later be compared with itself and
  // could not show a rebuild.
  const std::vector<Ref<UIStepMarker>> first = steps_->Steps();
  Step();
  EXPECT_EQ(content_->childCount(), 4) << "the second run destroyed nothing";

  LevelManager::OnSubLevelLoaded.Invoke();
  ASSERT_EQ(steps_->Steps().size(), 4u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i].SameAs(steps_->Steps()[i]));
  EXPECT_FLOAT_EQ(Fill(first[1]), 0) << "re-stating restarts the current marker's fill";
}

TEST_F(UIStepsTest, SingleBoardLevelDestroysEveryChildOfContentAndFlattensTheBackdrop) {
  LevelManager::LoadLevel(0, 0);
  // A child the row did not create, making 4 + 1 = 5. It has to go too, so clearing works on the
  // children of the content and not on the list of markers.
  MakeRect("NotAMarker", content_);
  Step();
  ASSERT_EQ(content_->childCount(), 5);

  LevelManager::LoadLevel(1, 0);
  // The list empties within the load call, while the child count is checked only after a step has
  // let the destruction take effect.
  EXPECT_TRUE(steps_->Steps().empty());
  EXPECT_EQ(background_->offsetMin(), Vector2(-4, 0));
  EXPECT_EQ(background_->offsetMax(), Vector2(4, 0));
  Step();
  EXPECT_EQ(content_->childCount(), 0);
}

TEST_F(UIStepsTest, EnablingDoesNotRunAndDisabledRowIgnoresLoads) {
  EXPECT_TRUE(steps_->Steps().empty());
  steps_->setEnabled(false);
  // This load is missed for good: enabling the row again does not catch up, so it stays empty
  // although a level with four sub-levels is loaded.
  LevelManager::LoadLevel(0, 2);
  EXPECT_TRUE(steps_->Steps().empty());
  steps_->setEnabled(true);
  EXPECT_TRUE(steps_->Steps().empty());
}

TEST_F(UIStepsTest, MarkerWithoutItsTwoObjectsDoesNothing) {
  // Nothing is assigned to this marker, so both calls must cope with empty references.
  auto* marker = AddDormant<UIStepMarker>("Bare");
  marker->gameObject()->SetActive(true);
  EXPECT_NO_THROW(marker->SetState(true, true));
  EXPECT_NO_THROW(marker->SetLineActive(false));
}

}  // namespace
}  // namespace hudtest
