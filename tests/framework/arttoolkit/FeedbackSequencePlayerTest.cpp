// Feedback sequences authored in data: each step kind at its time on a copied template, the
// total duration, stopping and restarting, unscaled steps, bad data, missing targets, targets
// and players destroyed mid-play, and feedback-player effects played through the particle pools.
#include "framework/arttoolkit/FeedbackSequencePlayer.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "ParticlesFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "framework/arttoolkit/FadeFeedback.h"
#include "framework/arttoolkit/HapticFeedback.h"
#include "framework/haptics/Haptics.h"
#include "framework/haptics/RecordingHaptics.h"
#include "framework/sounds/Sound.h"
#include "framework/sounds/SoundCatalogSO.h"

namespace arttoolkittest {
namespace {

using engine::Color;
using engine::Vector3;
using Solvane::ArtToolkit::FeedbackSequencePlayer;
using haptictest::RecordingHaptics;
using Solvane::HapticsCore::HapticPresetType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One linear step of each kind on a popup: 0 to 0.5 s scale, 0.5 to 1 s move, a turn, a fade
// of a UI backdrop, a colour of a sprite badge, a punch, and a sound and a haptic at 0.25 s.
constexpr const char* kEveryKind = R"([
  {"type": "ScaleFeedback", "target": 10, "duration": 0.5, "from": [0, 0, 1], "to": [2, 2, 1], "ease": "Linear"},
  {"type": "PositionFeedback", "target": 10, "delay": 0.5, "duration": 0.5, "from": [1, 0, 0], "to": [3, 0, 0], "ease": "Linear"},
  {"type": "RotationFeedback", "target": 10, "duration": 0.5, "to": [0, 0, 90], "ease": "Linear"},
  {"type": "FadeFeedback", "target": 20, "duration": 0.5, "from": 0, "to": 0.5, "ease": "Linear"},
  {"type": "ColorFeedback", "target": 30, "duration": 0.5, "from": [1, 0, 0, 1], "to": [0, 0, 1, 1], "ease": "Linear"},
  {"type": "PunchScaleFeedback", "target": 30, "delay": 0.5, "duration": 0.25, "punch": [1, 1, 0]},
  {"type": "SoundFeedback", "delay": 0.25, "soundId": "sfx_pop"},
  {"type": "HapticFeedback", "delay": 0.25, "preset": "Success"}])";

// Builds on the particle fixture so that the last test can run sequences through the effect pools;
// the other tests use it for writing data files and stepping frames. Sounds and haptics leave
// nothing to see on an object, so they are observed through the captured log and a recording
// haptics backend.
class FeedbackSequencePlayerTest : public ParticlesFixture {
 protected:
  void SetUp() override {
    // Has to come first: it creates systems_, which is handed to the sound service below.
    ParticlesFixture::SetUp();
    haptics_ = std::make_shared<RecordingHaptics>();
    // The fixture keeps its own share of the recorder, so a test can read what was played after
    // the service has been given it.
    Solvane::HapticsCore::Haptics::Initialize(haptics_);
    // A catalogue without sounds: every sound step is reported by its id.
    Solvane::Sounds::Sound::Initialize(
        Asset<Solvane::Sounds::SoundCatalogSO>("sounds/none.asset.json", "SoundCatalogSO").get(), systems_);
  }
  void TearDown() override {
    ParticlesFixture::TearDown();
  }

  // A popup template: the player on the root, a panel, a UI backdrop and a sprite badge.
  void WritePopup(const std::string& path, const std::string& steps) {
    // The steps text is spliced in unquoted, so it has to be a complete JSON array. The "target"
    // numbers in it refer to the object ids below: 10 is the panel, 20 the backdrop, 30 the badge.
    // The panel has no graphic, which the test of skipped steps depends on.
    Write(path, R"({"objects": [
      {"id": 1, "name": "Popup", "components": [{"id": 2, "type": "FeedbackSequencePlayer", "fields": {"steps": )" +
                    steps + R"(}}]},
      {"id": 10, "name": "Panel", "parent": 1},
      {"id": 20, "name": "Backdrop", "parent": 1, "transform": {"type": "RectTransform"},
       "components": [{"type": "UIImage", "fields": {"color": [0, 0, 0, 1]}}]},
      {"id": 30, "name": "Badge", "parent": 1, "components": [{"type": "SpriteRenderer"}]}]})");
  }
  // A live copy of the popup template.
  FeedbackSequencePlayer* Popup(const std::string& steps = kEveryKind) {
    // The pointer returned belongs to the copy, so it must not be used once the copy's object has
    // been destroyed.
    WritePopup("ui/popup.template.json", steps);
    engine::GameObject* copy = engine::Instantiate(engine::Assets::LoadTemplate("ui/popup.template.json").get());
    return copy->GetComponent<FeedbackSequencePlayer>();
  }
  // Looks below the player's own root, so two popups alive at once are not mixed up. Callers use
  // the result unchecked, so the name has to be one of the children that WritePopup creates.
  static engine::Transform* Part(const FeedbackSequencePlayer* player, const char* name) {
    return player->transform()->Find(name);
  }
  static float BackdropAlpha(const FeedbackSequencePlayer* player) {
    return Part(player, "Backdrop")->GetComponent<engine::UIImage>()->color().a;
  }
  static Color BadgeColour(const FeedbackSequencePlayer* player) {
    return Part(player, "Badge")->GetComponent<engine::SpriteRenderer>()->color();
  }

  std::shared_ptr<RecordingHaptics> haptics_;
  // Made together with the fixture, so it is in place before a test body loads its popup and calls
  // Play.
  engine::LogCapture log_;
};

TEST_F(FeedbackSequencePlayerTest, EveryStepKindReadFromDataRunsAtItsTimeOnTheCopysOwnObjects) {
  FeedbackSequencePlayer* player = Popup();
  ASSERT_EQ(player->steps.size(), 8u);
  // The total is the latest end of any step, delay plus duration, and not their sum: the move ends
  // at 0.5 + 0.5 = 1 s, the punch at 0.5 + 0.25 = 0.75 s.
  EXPECT_FLOAT_EQ(player->TotalDuration(), 1.0f);
  engine::Transform* panel = Part(player, "Panel");

  player->Play();
  // Start values show at once, a delayed step's included.
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(panel->localScale(), Vector3(0, 0, 1));
  EXPECT_EQ(panel->localPosition(), Vector3(1, 0, 0));
  // The backdrop is authored with an alpha of 1, so 0 can only come from the fade's start value.
  EXPECT_FLOAT_EQ(BackdropAlpha(player), 0.0f);
  EXPECT_EQ(BadgeColour(player), Color(1, 0, 0, 1));

  // A frame is 1/60 s: 14 of them make 0.233 s, just short of the 0.25 s delay of the sound and
  // the haptic.
  Frames(14);
  EXPECT_FALSE(log_.ContainsSubstring("sfx_pop"));
  EXPECT_THAT(haptics_->played, IsEmpty());
  Frames(1);  // 0.25 s
  EXPECT_TRUE(log_.ContainsSubstring("[SOUND] Sound 'sfx_pop' not found"));
  EXPECT_THAT(haptics_->played, ElementsAre(HapticPresetType::Success));
  // The steps without a delay are half way, at 0.25 of 0.5 s: the scale from 0 to 2 is at 1, the
  // turn to 90 at 45, the fade from 0 to 0.5 at 0.25, and red to blue is an even mix.
  EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(panel->localEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(BackdropAlpha(player), 0.25f, 1e-5f);
  EXPECT_EQ(BadgeColour(player), Color(0.5f, 0, 0.5f, 1));

  Frames(30);  // 0.75 s
  // The scale ended at 0.5 s and has to keep its end value. The move began then and is half way,
  // from 1 to 3, hence 2.
  EXPECT_EQ(panel->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(panel->localPosition(), Vector3(2, 0, 0));
  // That makes 59 frames, 0.983 s, which leaves the move one frame to go.
  Frames(14);
  EXPECT_TRUE(player->IsPlaying());
  Frames(1);  // 1 s: the move, the last step, is over
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(panel->localPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(Part(player, "Badge")->localScale(), Vector3::one);  // the punch swung back
  EXPECT_THAT(haptics_->played, ElementsAre(HapticPresetType::Success));

  // The template's own objects never moved.
  const auto& original = *engine::Assets::LoadTemplate("ui/popup.template.json");
  EXPECT_EQ(original.transform()->Find("Panel")->localScale(), Vector3::one);
}

TEST_F(FeedbackSequencePlayerTest, StepsWrittenOutReadBackAsTheSameKindsAndSettings) {
  auto* source = engine::GameObject::Create("Source")->AddComponent<FeedbackSequencePlayer>();
  Fill(*source, R"({"steps": [
    {"type": "HapticFeedback", "delay": 0.2, "preset": "Warning"},
    {"type": "FadeFeedback", "duration": 0.7, "to": 0.25, "unscaledTime": true, "ease": "InBack"}]})");
  const std::string json = engine::JsonUtility::ToJson(*source);
  // The kind goes out first, under "type", which is also the field that picks the class on
  // reading. The delay has to come out as 0.2, without the extra digits of a float widened to
  // double.
  EXPECT_THAT(json, ::testing::HasSubstr(R"({"type":"HapticFeedback","delay":0.2,)"));

  auto* copy = engine::GameObject::Create("Copy")->AddComponent<FeedbackSequencePlayer>();
  engine::JsonUtility::FromJsonOverwrite(json, *copy);
  ASSERT_EQ(copy->steps.size(), 2u);
  // Steps are held through their common base, so the casts show that the concrete kind survived. A
  // wrong kind gives null, and the ASSERTs end the test before the pointers are used.
  const auto* haptic = dynamic_cast<const Solvane::ArtToolkit::HapticFeedback*>(copy->steps[0].get());
  const auto* fade = dynamic_cast<const Solvane::ArtToolkit::FadeFeedback*>(copy->steps[1].get());
  ASSERT_NE(haptic, nullptr);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(haptic->preset, HapticPresetType::Warning);
  EXPECT_FLOAT_EQ(fade->to, 0.25f);
  EXPECT_TRUE(fade->unscaledTime);
  EXPECT_EQ(fade->ease, engine::Ease::InBack);
  // The fade's 0.7 s outlasts the haptic, which is due at 0.2 s.
  EXPECT_FLOAT_EQ(copy->TotalDuration(), 0.7f);
}

TEST_F(FeedbackSequencePlayerTest, StopHoldsEveryStepWhereItIsAndPlayStartsOverFromTheStartValues) {
  FeedbackSequencePlayer* player = Popup();
  engine::Transform* panel = Part(player, "Panel");
  player->Play();
  Frames(6);  // 0.1 s
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  const Vector3 held = panel->localScale();
  // 0.1 of 0.5 s is a fifth of the way from 0 to 2, hence 0.4; z runs from 1 to 1.
  EXPECT_EQ(held, Vector3(0.4f, 0.4f, 1));
  // One second goes well past the 0.25 s mark, so a stop that left the delayed sound and haptic
  // pending would show up here.
  Frames(60);
  EXPECT_EQ(panel->localScale(), held);
  EXPECT_FALSE(log_.ContainsSubstring("sfx_pop"));
  EXPECT_THAT(haptics_->played, IsEmpty());

  player->Play();
  Frames(3);
  // A second Play while playing restarts rather than doubling up.
  player->Play();
  EXPECT_EQ(panel->localScale(), Vector3(0, 0, 1));
  Frames(60);
  EXPECT_EQ(panel->localScale(), Vector3(2, 2, 1));
  // Three Plays give a single haptic: the first was stopped at 0.1 s and the second replaced at
  // 0.05 s, both before the 0.25 s delay had run out. A run left going beside the last one would
  // add another.
  EXPECT_THAT(haptics_->played, ElementsAre(HapticPresetType::Success));
}

TEST_F(FeedbackSequencePlayerTest, AStoppedClockHoldsScaledStepsWhileUnscaledOnesRunOn) {
  FeedbackSequencePlayer* player = Popup(R"([
    {"type": "ScaleFeedback", "target": 10, "duration": 0.5, "to": [3, 3, 3], "fromCurrent": true, "ease": "Linear"},
    {"type": "FadeFeedback", "target": 20, "delay": 0.25, "duration": 0.5, "from": 1, "to": 0, "unscaledTime": true, "ease": "Linear"}])");
  // The delayed fade ends last, at 0.25 + 0.5 s; which clock a step uses does not enter into the
  // total.
  EXPECT_FLOAT_EQ(player->TotalDuration(), 0.75f);
  engine::Time::setTimeScale(0);
  player->Play();
  // fromCurrent: no jump, the scale goes on from where it is.
  EXPECT_EQ(Part(player, "Panel")->localScale(), Vector3::one);
  // 45 frames are 0.75 s of real time, just enough for the fade's delay and duration, so the delay
  // of an unscaled step has to run on the unscaled clock too. The scale step has not advanced at
  // all, which is why the player still counts as playing.
  Frames(45);
  EXPECT_EQ(Part(player, "Panel")->localScale(), Vector3::one);
  EXPECT_FLOAT_EQ(BackdropAlpha(player), 0.0f);
  EXPECT_TRUE(player->IsPlaying());
  engine::Time::setTimeScale(1);
  // The scale step still has its full 0.5 s ahead of it, which is 30 frames.
  Frames(30);
  EXPECT_EQ(Part(player, "Panel")->localScale(), Vector3(3, 3, 3));
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackSequencePlayerTest, BrokenStepDataIsRefusedNamingTheFileAndTheStep) {
  struct Case {
    const char* steps;
    const char* message;
  };
  // In turn: an unknown kind, no kind, an unknown field, an unknown enum name and a null entry.
  // Each array holds one step, so the error has to point at steps[0].
  const Case cases[] = {
      {R"([{"type": "WobbleFeedback"}])", "'WobbleFeedback' is no feedback step kind (kinds: ColorFeedback, "},
      {R"([{"delay": 1}])", "the feedback step has no \"type\""},
      {R"([{"type": "ScaleFeedback", "speed": 2}])", "unknown field of ScaleFeedback"},
      {R"([{"type": "FadeFeedback", "ease": "Wobbly"}])", "'Wobbly' is not a member of Ease"},
      {R"([null])", "a feedback step"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has a path of its own, so the file named in the message can only be the one just
    // written.
    const std::string path = "ui/broken" + std::to_string(n++) + ".template.json";
    WritePopup(path, c.steps);
    try {
      engine::Assets::LoadTemplate(path);
      // Without this a template that loads would pass unnoticed, because the expectations sit in
      // the catch block.
      ADD_FAILURE() << c.steps << " loaded";
    } catch (const engine::DataError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(path)) << c.steps;
      EXPECT_THAT(e.what(), ::testing::HasSubstr("steps[0]")) << c.steps;
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.steps;
    }
  }
}

TEST_F(FeedbackSequencePlayerTest, AStepThatCannotRunIsSkippedWithAWarningAndTheOthersPlay) {
  // The first three steps each lack something: the panel has nothing to fade, the scale has no
  // target and the sound no id. The fourth is complete and has to play regardless.
  FeedbackSequencePlayer* player = Popup(R"([
    {"type": "FadeFeedback", "target": 10, "duration": 0.5},
    {"type": "ScaleFeedback", "duration": 0.5},
    {"type": "SoundFeedback", "duration": 0.5},
    {"type": "ScaleFeedback", "target": 10, "duration": 0.2, "from": [0, 0, 0], "to": [1, 1, 1]}])");
  player->Play();
  // No frame has passed yet, so the warnings have to come from within Play itself.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                            "[FEEDBACK] 'Popup': FadeFeedback finds no UI graphic or sprite renderer on 'Panel'; "
                            "the step is skipped"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "[FEEDBACK] 'Popup': ScaleFeedback has no target; the step is skipped"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "[FEEDBACK] 'Popup': SoundFeedback has no sound id; the step is skipped"));
  // The skipped steps still count towards the authored length; only the last one plays.
  EXPECT_FLOAT_EQ(player->TotalDuration(), 0.5f);
  // 12 frames are 0.2 s, the length of the one step that runs. IsPlaying follows the running
  // steps, so it turns false here although TotalDuration says 0.5 s.
  Frames(12);
  EXPECT_EQ(Part(player, "Panel")->localScale(), Vector3::one);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackSequencePlayerTest, TargetsOrPlayersDestroyedMidPlayEndTheirStepsQuietly) {
  FeedbackSequencePlayer* player = Popup();
  player->Play();
  Frames(3);
  // At 0.05 s the scale and turn are running on the panel and the move is still waiting for it, so
  // both running and delayed steps lose their target.
  engine::Object::Destroy(Part(player, "Panel")->gameObject());
  // Up to 0.383 s: past the haptic at 0.25 s, but before the fade and the colour end at 0.5 s.
  Frames(20);
  EXPECT_TRUE(player->IsPlaying());  // the steps on the other objects go on
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);

  // A player gone before its delayed steps start takes them with it.
  FeedbackSequencePlayer* second = Popup();
  second->Play();
  Frames(3);
  engine::Object::Destroy(second->gameObject());
  // Long enough for the second popup's sound and haptic to have fired, had they outlived their
  // player.
  Frames(60);
  EXPECT_THAT(haptics_->played, ElementsAre(HapticPresetType::Success));  // the first popup's only
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(FeedbackSequencePlayerTest, AFeedbackPlayerEffectPlaysItsSequenceFromItsPoolAndStopsWhenTakenBack) {
  // The pooled-effect component joins the player on the template's root.
  Write("templates/pop.template.json", R"({"objects": [
    {"id": 1, "name": "Pop", "components": [{"type": "PooledParticle"}, {"id": 2, "type": "FeedbackSequencePlayer",
     "fields": {"steps": [{"type": "ScaleFeedback", "target": 10, "duration": 0.5, "from": [0, 0, 0], "to": [1, 1, 1], "ease": "Linear"}]}}]},
    {"id": 10, "name": "Panel", "parent": 1}]})");
  // The asset's 1 s is longer than the 0.5 s sequence, so the copy stays out for a while after its
  // panel has reached full size.
  auto pop = Effect("pop", "FEEDBACK_POP", R"("_type": "FeedbackPlayer", "_pooledParticle": "templates/pop.template.json#PooledParticle", "_duration": 1, "_poolStartSize": 1)");
  StartService(Catalog("fx", R"({"Particles": [], "Trails": [], "FeedbackPlayers": )" + List({"pop"}) +
                                 R"(, "Others": []})"));

  Particles::PlayParticle(pop);
  ASSERT_EQ(Out(pop), 1u);
  // The pool holds a single copy, so each later play hands out this same one again, and copy,
  // player and panel can be used to the end of the test.
  auto* copy = pop->Pool()->GetAllActive().front().get();
  auto* player = copy->GetComponent<FeedbackSequencePlayer>();
  EXPECT_TRUE(player->IsPlaying());
  engine::Transform* panel = copy->transform()->Find("Panel");
  Frames(15);
  EXPECT_EQ(panel->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  Frames(45);  // the asset's 1 s
  EXPECT_EQ(Out(pop), 0u);
  EXPECT_FALSE(copy->gameObject()->activeSelf());

  // Taken back mid-sequence: it stops there, and the next play starts from the beginning.
  Particles::PlayParticle(pop);
  Frames(6);
  Particles::ReleaseAll();
  EXPECT_FALSE(player->IsPlaying());
  Particles::PlayParticle(pop);
  // The run that was cut off had reached 0.1 / 0.5 = 0.2, so zero shows a start from the beginning
  // rather than a resumed sequence.
  EXPECT_EQ(panel->localScale(), Vector3::zero);
  // Only Particle-kind effects are found by id.
  Particles::PlayParticle("FEEDBACK_POP");
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "[PARTICLES] Particle 'FEEDBACK_POP' not found"));
}

}  // namespace
}  // namespace arttoolkittest
