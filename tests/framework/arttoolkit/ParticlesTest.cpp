/*
 * Drives the particle service through its static calls: warming the pools, playing by id or by
 * asset, placing, colouring and moving copies, and taking them back. Catalogues are written as
 * JSON, and StartService steps frames until the warm-up is over. From then on a play takes a copy
 * out of its asset's pool, where Out counts it, and a release returns it. A timed release belongs
 * to the asset and not to the copy that scheduled it, so several tests count frames to tell
 * overlapping plays apart. The last group starts the service through a scene component, which adds
 * releases on scene unload.
 */
#include "framework/arttoolkit/Particles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ParticlesFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/core/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Tasks.h"
#include "framework/arttoolkit/ParticlesInitializer.h"

namespace arttoolkittest {
namespace {

using engine::Color;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;

const char* const kNotInitialized = "[PARTICLES] Particles system not initialized!";

class ParticlesTest : public ParticlesFixture {
 protected:
  // One Particle-kind effect stored as "PARTICLE_UI_HEARTBREAK", started and warmed.
  engine::Ref<ParticlesSO> StartWithHeart(const std::string& fields = R"("_duration": 2, "_poolStartSize": 3)") {
    // The file is called heart but the id is PARTICLE_UI_HEARTBREAK, so a play of "heart" finds
    // nothing; the test of awaited plays relies on that.
    auto heart = Effect("heart", "PARTICLE_UI_HEARTBREAK", fields);
    StartService(Catalog("main", R"({"Particles": )" + List({"heart"}) + "}"));
    return heart;
  }
};

TEST_F(ParticlesTest, PoolsWarmOneAssetAtATimeTenCopiesAFrameAndPlaysByIdWaitForTheEnd) {
  auto a = Effect("a", "A"), b = Effect("b", "B"), c = Effect("c", "C");
  // The cap of 12 is below the start size of 25: it limits the copies made, while the number of
  // batches still follows the start size.
  auto capped = Effect("capped", "CAPPED", R"("_expandable": true, "_poolMaxSize": 12, "_poolStartSize": 25)");
  auto empty = Effect("empty", "EMPTY", R"("_poolStartSize": 0)");
  Particles::Initialize(Catalog("main", R"({"Particles": )" + List({"a", "b"}) + R"(, "Trails": )" + List({"empty"}) +
                                           R"(, "Others": )" + List({"c", "capped"}) + "}"),
                        engine::Ref<engine::Transform>(systems_))
      .Forget();
  EXPECT_EQ(a->Pool()->CurrentCount(), 10) << "the first batch is made inside the call";
  EXPECT_EQ(b->Pool(), nullptr);

  std::vector<std::string> counts;
  engine::LogCapture log;
  // The bound of 30 only keeps a warm-up that never ends from hanging the test.
  for (int frame = 1; !Particles::IsInitialized() && frame < 30; ++frame) {
    // Refused in every frame although this asset's own pool already has copies: plays by id wait
    // for the whole catalogue. Each refusal logs one warning, so the warnings match the frames.
    Particles::PlayParticle("a");
    Frames(1);
    counts.push_back(std::to_string(a->Pool()->CurrentCount()) + "/" +
                     (b->Pool() ? std::to_string(b->Pool()->CurrentCount()) : "-"));
  }
  // Three assets of 25 and a capped one that still runs its three batches: twelve frames.
  EXPECT_EQ(counts.size(), 12u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 12u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, kNotInitialized));
  // Each batch ends its frame. The first asset gets 10 inside the call, 10 in frame 1 and its last
  // 5 in frame 2, so the second asset's first 10 come in frame 3.
  EXPECT_THAT(std::vector<std::string>(counts.begin(), counts.begin() + 4), ElementsAre("20/-", "25/-", "25/10", "25/20"));
  EXPECT_EQ(c->Pool()->CurrentCount(), 25);
  EXPECT_EQ(capped->Pool()->CurrentCount(), 12);
  EXPECT_EQ(capped->Pool()->maxSize, 12);
  EXPECT_EQ(empty->Pool()->CurrentCount(), 0);
  EXPECT_TRUE(a->Pool()->parent == systems_);
  // 75 + 12 = 87 idle copies under the one parent; the asset with a start size of 0 adds none and
  // takes no frame.
  EXPECT_EQ(systems_->childCount(), 25 * 3 + 12);

  log.Clear();
  Particles::PlayParticle("a");
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(Out(a), 1u);
}

TEST_F(ParticlesTest, IdsAreFormattedBeforeTheLookupAndTheWarningQuotesTheRequest) {
  auto heart = Effect("heart", "PARTICLE_UI_HEARTBREAK", R"("_poolStartSize": 5)");
  // Requests are put into upper case with underscores before the lookup, so an id stored in mixed
  // case cannot be matched by a request.
  auto mixed = Effect("mixed", "Particle_UI_Heartbreak", R"("_poolStartSize": 1)");
  auto trail = Effect("trail", "SPARK_TRAIL", R"("_poolStartSize": 1)");
  StartService(Catalog("main", R"({"Particles": )" + List({"heart", "mixed"}) + R"(, "Trails": )" + List({"trail"}) + "}"));
  engine::LogCapture log;
  Particles::PlayParticle("particle_ui_heartbreak");
  Particles::PlayParticle("PARTICLE UI HEARTBREAK");
  EXPECT_EQ(Out(heart), 2u);
  Particles::PlayParticle("Particle_UI_Heartbreak");
  EXPECT_EQ(Out(heart), 3u) << "the request is formatted, the stored id is not";
  EXPECT_EQ(Out(mixed), 0u);
  Particles::PlayParticle("spark trail");
  EXPECT_EQ(Out(trail), 0u) << "a trail is filed under its list, whatever its type";
  EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre("[PARTICLES] Particle 'spark trail' not found"));
  EXPECT_NE(Particles::PlayGetParticle(trail), nullptr) << "the asset operations play it";
}

TEST_F(ParticlesTest, ADelayedReleaseReturnsEveryCopyOfItsAssetThatIsOut) {
  auto heart = StartWithHeart();
  Particles::PlayParticle("PARTICLE_UI_HEARTBREAK");
  Frames(30);
  Particles::PlayParticle("PARTICLE_UI_HEARTBREAK");
  // 118 frames after the first play, 1.97 s, so its release is two frames away.
  Frames(88);
  EXPECT_EQ(Out(heart), 2u);
  Frames(3);
  EXPECT_EQ(Out(heart), 0u) << "at 2 s both copies go back";
  // PlayGetParticle schedules no release of its own. The one still pending comes from the play at
  // frame 30 and is due at frame 150; the steps below check at frames 146 and 151.
  Particles::PlayGetParticle(heart);
  Frames(25);
  EXPECT_EQ(Out(heart), 1u);
  Frames(5);
  EXPECT_EQ(Out(heart), 0u) << "at 2.5 s the second play's release takes whatever is out";
}

// The release waits the asset's duration in game time: at half speed a 2 s effect stays out
// for 4 s of real time, and a stopped clock keeps it out.
TEST_F(ParticlesTest, TheDelayedReleaseWaitsInGameTime) {
  auto heart = StartWithHeart();
  engine::Time::setTimeScale(0.5f);
  Particles::PlayParticle("PARTICLE_UI_HEARTBREAK");
  Frames(235);
  EXPECT_EQ(Out(heart), 1u) << "3.9 s of real time is 1.95 s of game time";
  Frames(10);
  EXPECT_EQ(Out(heart), 0u);

  engine::Time::setTimeScale(0);
  Particles::PlayParticle("PARTICLE_UI_HEARTBREAK");
  // Five seconds of real time, well over the 2 s duration, yet no game time passes.
  Frames(300);
  EXPECT_EQ(Out(heart), 1u);
  engine::Time::setTimeScale(1);
  // None of the wait was used up while the clock stood still, so the full 2 s, 120 frames, have to
  // pass now.
  Frames(125);
  EXPECT_EQ(Out(heart), 0u);
}

// A position or scale shorter than about 1e-5 counts as none: the copy goes exactly to the
// origin, or keeps a scale of one; anything longer is used as given.
TEST_F(ParticlesTest, NearZeroPositionsAndScalesCountAsNone) {
  auto heart = StartWithHeart();
  struct Case {
    Vector3 given;
    Vector3 position;  // expected, compared exactly
    Vector3 scale;
  };
  // The length of the vector decides, not its components: three times 5e-6 has a length of about
  // 8.7e-6 and still counts as none. A vector that is long enough is taken whole, so (0, 0, 0.5)
  // gives a scale with zeros in x and y.
  const Case cases[] = {
      {{9e-6f, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}, {1, 1, 1}},
      {{2e-5f, 0, 0}, {2e-5f, 0, 0}, {2e-5f, 0, 0}},
      {{0, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.given.x << " " << c.given.y << " " << c.given.z);
    auto* copy = Particles::PlayGetParticle(heart, nullptr, c.given, c.given);
    ASSERT_NE(copy, nullptr);
    const Vector3 position = copy->transform()->position();
    const Vector3 scale = copy->transform()->localScale();
    // Floats are compared one by one, so a leftover 9e-6 cannot pass for 0.
    EXPECT_EQ(position.x, c.position.x);
    EXPECT_EQ(position.y, c.position.y);
    EXPECT_EQ(position.z, c.position.z);
    EXPECT_EQ(scale.x, c.scale.x);
    EXPECT_EQ(scale.y, c.scale.y);
    EXPECT_EQ(scale.z, c.scale.z);
    // The pool is capped at 3 and there are 4 cases, so without this the last play would get no
    // copy.
    Particles::Release(heart);
  }
}

TEST_F(ParticlesTest, TheCopyIsPlacedAtTheWorldPositionEvenUnderAParent) {
  auto heart = StartWithHeart();
  auto* hud = engine::GameObject::Create("Heart")->transform();
  hud->setPosition({4, 5, 0});
  // No position is given, so the copy goes to the world origin and not to its parent at (4, 5, 0).
  auto* atOrigin = Particles::PlayGetParticle("PARTICLE_UI_HEARTBREAK", hud);
  auto* onHeart = Particles::PlayGetParticle("PARTICLE_UI_HEARTBREAK", hud, hud->position());
  auto* loose = Particles::PlayGetParticle("PARTICLE_UI_HEARTBREAK", nullptr, {1, 2, 3});
  ASSERT_TRUE(atOrigin && onHeart && loose);
  EXPECT_TRUE(atOrigin->transform()->parent() == hud);
  EXPECT_EQ(atOrigin->transform()->position(), Vector3::zero);
  EXPECT_EQ(onHeart->transform()->position(), Vector3(4, 5, 0));
  EXPECT_TRUE(loose->transform()->parent() == systems_);
  EXPECT_EQ(loose->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(loose->transform()->rotation(), Quaternion::identity) << "the all-zero default leaves it unturned";
}

TEST_F(ParticlesTest, OffsetsScaleAndTurnTheCopyAfterThePlaysOwnValues) {
  auto fixed = Effect("fixed", "FIXED", R"("_poolStartSize": 2, "_scale": [0.5, 0.5, 0.5], "_position": [0, 1, 0],
                                            "_rotation": [0, 0, 90])");
  auto random = Effect("random", "RANDOM", R"("_poolStartSize": 2, "_randomizeOffset": true, "_scale": [5, 5, 5])");
  StartService(Catalog("main", R"({"Particles": )" + List({"fixed", "random"}) + "}"));
  auto* a = Particles::PlayGetParticle(fixed, nullptr, {2, 0, 0});
  // The offset is added to the scale and does not multiply it: 1 + 0.5 here, and 2 + 0.5 for the
  // next copy.
  EXPECT_EQ(a->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(a->transform()->position(), Vector3(2, 1, 0));
  auto* b = Particles::PlayGetParticle(fixed, nullptr, {}, {2, 2, 2}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(b->transform()->localScale(), Vector3(2.5f, 2.5f, 2.5f));
  EXPECT_EQ(b->transform()->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90))
      << "the extra turn happens in the copy's own frame";
  // Random mode is predictable here because the smallest and largest scale both default to (1, 1,
  // 1), so the result is 1 + 1.
  auto* c = Particles::PlayGetParticle(random);
  EXPECT_EQ(c->transform()->localScale(), Vector3(2, 2, 2)) << "random mode adds the (1, 1, 1) range, not _scale";
}

TEST_F(ParticlesTest, TheLerpMovesTheCopyToItsDestinationInItsParentsSpace) {
  auto moving = Effect("moving", "MOVING", R"("_poolStartSize": 1, "_lerpPosition": true, "_lerpDuration": 0.5,
                                             "_lerpDestionation": [0, 3, 0])");
  StartService(Catalog("main", R"({"Particles": )" + List({"moving"}) + "}"));
  auto* parent = engine::GameObject::Create("Parent")->transform();
  parent->setPosition({10, 0, 0});
  // Played at the parent's own world position, so the copy starts at local zero. A destination
  // taken in world space would end at a local x of -10.
  auto* copy = Particles::PlayGetParticle(moving, parent, {10, 0, 0});
  // Half of the 0.5 s. Only bounds are checked here, so the test does not depend on the shape of
  // the ease.
  Frames(15);
  EXPECT_GT(copy->transform()->localPosition().y, 0.0f);
  EXPECT_LT(copy->transform()->localPosition().y, 3.0f);
  // 31 frames in all, one more than the 30 the move needs.
  Frames(16);
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 3, 0));
}

TEST_F(ParticlesTest, AColourRecoloursOnlyParticleKindEffectsAndStaysOnTheCopy) {
  auto heart = Effect("heart", "HEART", R"("_poolStartSize": 1)");
  auto trail = Effect("trail", "TRAIL", R"("_poolStartSize": 1, "_type": "Trail")");
  StartService(Catalog("main", R"({"Particles": )" + List({"heart"}) + R"(, "Trails": )" + List({"trail"}) + "}"));
  auto* trailCopy = Particles::PlayGetParticle(trail, nullptr, {}, {}, Particles::kNoRotation, Color::red);
  EXPECT_EQ(trailCopy->GetComponent<engine::ParticleSystem>()->main().startColor, Color::white);

  auto* copy = Particles::PlayGetParticle(heart, nullptr, {}, {}, Particles::kNoRotation, Color::red);
  Particles::Release(heart);
  // Played without a colour this time, and the pool of one returns the same copy, so the red can
  // only be left over from the play before.
  auto* again = Particles::PlayGetParticle(heart);
  ASSERT_EQ(again, copy);
  // Release cleared the old particles, so the one inspected below was emitted after the second
  // play.
  Frames(5);
  auto* system = again->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(system->main().startColor, Color::red);
  ASSERT_GT(system->particleCount(), 0);
  EXPECT_EQ(system->particles().front().color, Color::red);
}

TEST_F(ParticlesTest, ReleaseAllReturnsAPlayingCopyAtOnceAndTheLaterReleaseOnlyNewerOnes) {
  auto heart = StartWithHeart();
  Particles::PlayParticle("PARTICLE_UI_HEARTBREAK");
  Frames(10);
  Particles::ReleaseAll();
  EXPECT_EQ(Out(heart), 0u);
  // Handed out at frame 10 with no release of its own. The first play's release is due at frame
  // 120, and the frames below run to 130.
  Particles::PlayGetParticle(heart);
  Frames(120);
  EXPECT_EQ(Out(heart), 0u) << "the first play's release took the copy handed out after it";
}

TEST_F(ParticlesTest, AnExhaustedPoolEndsThePlayWithoutACopyOrAMessage) {
  auto heart = StartWithHeart(R"("_duration": 1)");
  // No start size is given, so the pool has its default of 25, and this loop empties it.
  for (int i = 0; i < 25; ++i) ASSERT_NE(Particles::PlayGetParticle("PARTICLE_UI_HEARTBREAK"), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(Particles::PlayGetParticle("PARTICLE_UI_HEARTBREAK"), nullptr);
  Particles::PlayParticle("PARTICLE_UI_HEARTBREAK");
  EXPECT_EQ(log.Entries().size(), 0u);
  // Twice the asset's 1 s. A release scheduled by the refused play would have returned all 25
  // copies by now.
  Frames(120);
  EXPECT_EQ(Out(heart), 25u) << "nothing was scheduled for the refused play";
}

TEST_F(ParticlesTest, AssetsWithoutTemplateOrPoolAreRefusedWithTheirWarnings) {
  // Naming the field here, even as null, keeps Effect from filling in the spark template.
  auto bare = Effect("bare", "BARE", R"("_pooledParticle": null)");
  auto unlisted = Effect("unlisted", "UNLISTED");
  StartService(Catalog("main", R"({"Particles": )" + List({"bare"}) + "}"));
  EXPECT_EQ(bare->Pool(), nullptr) << "skipped by the warm-up";
  engine::LogCapture log;
  Particles::PlayParticle("bare");
  EXPECT_EQ(Particles::PlayGetParticle(unlisted), nullptr);
  bool done = false;
  // The callback has to run within the call: a refused play is already complete, and no frame is
  // stepped before the check.
  engine::Tasks::OnSuccess(Particles::PlayParticleAsync(bare), [&] { done = true; });
  EXPECT_TRUE(done);
  // The warnings quote the asset's name and not its id, as the second one shows: the id there is
  // UNLISTED.
  EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre("[PARTICLES] Particle 'bare' has no object assigned",
                                                          "[PARTICLES] Particle 'unlisted' has no pool initialized",
                                                          "[PARTICLES] Particle 'bare' has no object assigned"));
}

TEST_F(ParticlesTest, AnAwaitedPlayEndsWithItsDelayedRelease) {
  auto heart = StartWithHeart(R"("_duration": 0.5, "_poolStartSize": 2)");
  bool refused = false, done = false;
  engine::Tasks::OnSuccess(Particles::PlayParticleAsync("heart"), [&] { refused = true; });
  EXPECT_TRUE(refused) << "nothing was played, so nothing is awaited";
  engine::Tasks::OnSuccess(Particles::PlayParticleAsync("particle ui heartbreak"), [&] { done = true; });
  // One frame short of 0.5 s; the two frames after it pass the release.
  Frames(29);
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(Out(heart), 0u);
}

TEST_F(ParticlesTest, AnEmptyCatalogueEntryFailsTheStartAndPlaysByIdStayRefused) {
  auto heart = Effect("heart", "HEART", R"("_poolStartSize": 1)");
  engine::LogCapture log;
  // StartService is not used here, as it would step all of its 600 frames waiting for a start that
  // never completes. The valid second entry does not help: one empty entry fails the whole start.
  Particles::Initialize(Catalog("broken", R"({"Particles": [null, "fx/heart.asset.json"]})"),
                        engine::Ref<engine::Transform>(systems_))
      .Forget();
  Frames(5);
  EXPECT_FALSE(Particles::IsInitialized());
  EXPECT_TRUE(log.ContainsSubstring("entry 0 of the list 'Particles' is empty"));
  Particles::PlayParticle("HEART");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, kNotInitialized));
}

TEST_F(ParticlesTest, OnlyTheFirstCompletedInitializationCounts) {
  auto heart = StartWithHeart();
  auto* firstPool = heart->Pool();
  auto other = Effect("other", "OTHER", R"("_poolStartSize": 1)");
  // The result of 0 only says that the service was already running when the wait began. The pools
  // below show that the second catalogue was not used, even for an asset that both of them list.
  EXPECT_EQ(StartService(Catalog("other", R"({"Particles": )" + List({"other", "heart"}) + "}")), 0);
  EXPECT_EQ(other->Pool(), nullptr);
  EXPECT_EQ(heart->Pool(), firstPool);
}

TEST_F(ParticlesTest, ASecondStartDuringTheWarmUpGivesEachAssetAFreshPool) {
  // 15 copies need a second batch, so the first start is still under way after its call returns.
  auto heart = Effect("heart", "HEART", R"("_poolStartSize": 15)");
  auto catalog = Catalog("main", R"({"Particles": )" + List({"heart"}) + "}");
  Particles::Initialize(catalog, engine::Ref<engine::Transform>(systems_)).Forget();
  auto* firstPool = heart->Pool();
  StartService(catalog);
  EXPECT_NE(heart->Pool(), firstPool);
  EXPECT_EQ(heart->Pool()->CurrentCount(), 15);
  // Two sets of 15: the first warm-up also runs to its end, filling its own pool.
  EXPECT_EQ(systems_->childCount(), 30) << "the earlier copies stay idle under the parent";
  Particles::PlayGetParticle("HEART");
  Particles::ReleaseAll();
  EXPECT_EQ(Out(heart), 0u);
}

// Starts the service through the scene component instead of a direct call, with a scene loaded
// that can be unloaded again.
class ParticlesInitializerTest : public ParticlesFixture {
 protected:
  void SetUp() override {
    ParticlesFixture::SetUp();
    // The 5 s duration keeps timed releases out of these short tests, so a copy that goes back was
    // returned by a scene unload.
    heart_ = Effect("heart", "HEART", R"("_duration": 5, "_poolStartSize": 3)");
    Catalog("main", R"({"Particles": )" + List({"heart"}) + "}");
    engine::SceneManager::RegisterScene("Play", [](engine::Scene) {});
    engine::SceneManager::LoadSceneImmediate("Play");
    auto* go = engine::GameObject::Create("Systems");
    // Kept inactive until the configuration has been filled in, so the component does not start
    // without its catalogue.
    go->SetActive(false);
    initializer_ = go->AddComponent<Solvane::ArtToolkit::ParticlesInitializer>();
    Fill(*initializer_, R"({"_config": "catalogs/main.asset.json"})");
    // The idle copies live under this object, so it has to survive the scene loads that the tests
    // trigger.
    engine::DontDestroyOnLoad(go);
    go->SetActive(true);
    // A pool of 3 is filled in one batch, so two frames are enough to finish the start.
    Frames(2);
  }
  engine::Ref<ParticlesSO> heart_;
  Solvane::ArtToolkit::ParticlesInitializer* initializer_ = nullptr;
};

TEST_F(ParticlesInitializerTest, ItStartsTheServiceUnderItselfAndReleasesEverythingWhenASceneUnloads) {
  ASSERT_TRUE(Particles::IsInitialized());
  EXPECT_TRUE(heart_->Pool()->parent == initializer_->transform());
  auto* copy = Particles::PlayGetParticle("HEART");
  Particles::PlayParticle("HEART");
  engine::SceneManager::LoadScene("Play");
  // The scene change takes effect in this frame, not in the LoadScene call.
  Frames(1);
  EXPECT_EQ(Out(heart_), 0u);
  EXPECT_TRUE(copy->transform()->parent() == initializer_->transform());
}

TEST_F(ParticlesInitializerTest, ADisabledInitializerReleasesNothing) {
  Particles::PlayGetParticle("HEART");
  initializer_->setEnabled(false);
  engine::SceneManager::LoadScene("Play");
  Frames(1);
  EXPECT_EQ(Out(heart_), 1u);
  initializer_->setEnabled(true);
  // The copy that stayed out through the first unload is still listed in the pool, so the next
  // unload returns it once the component is enabled again.
  engine::SceneManager::LoadScene("Play");
  Frames(1);
  EXPECT_EQ(Out(heart_), 0u);
}

TEST_F(ParticlesInitializerTest, ACopyParentedUnderAnUnloadedSceneObjectIsLostAndSkipped) {
  auto* hud = engine::GameObject::Create("Heart")->transform();
  auto* lost = Particles::PlayGetParticle("HEART", hud);
  // The handle compares equal to null once its object is destroyed, whereas the raw pointer must
  // not be used after the unload.
  engine::Ref<Solvane::ArtToolkit::PooledParticle> handle(lost);
  engine::SceneManager::LoadScene("Play");
  Frames(1);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_EQ(Out(heart_), 1u) << "a destroyed copy stays listed as handed out";
  // The cap is 3 and the destroyed copy still takes one place, so two plays succeed and the third
  // gets nothing.
  EXPECT_NE(Particles::PlayGetParticle("HEART"), nullptr);
  EXPECT_NE(Particles::PlayGetParticle("HEART"), nullptr);
  EXPECT_EQ(Particles::PlayGetParticle("HEART"), nullptr) << "its place in the cap is lost";
}

}  // namespace
}  // namespace arttoolkittest
