/*
 * Checks what a particle asset reports for its authored fields and how its pooled copies are
 * handed out and taken back. The first tests only read getters, on assets loaded from JSON or
 * built directly. The last two start the particle service with a one-entry catalogue, because an
 * asset has no pool until the warm-up has made one.
 */
#include "framework/arttoolkit/ParticlesSO.h"

#include <gtest/gtest.h>

#include "ParticlesFixture.h"
#include "engine/render/ParticleSystem.h"
#include "framework/arttoolkit/PooledParticle.h"

namespace arttoolkittest {
namespace {

using Solvane::ArtToolkit::ParticleType;

class ParticlesSOTest : public ParticlesFixture {};

TEST_F(ParticlesSOTest, APoolCapIsTheStartSizeUnlessTheAssetIsExpandable) {
  struct Case {
    const char* fields;
    int cap;
  };
  // The start size defaults to 25 and the maximum to 100. Without _expandable the maximum is
  // ignored, so 4 and 9 give 4; with it the maximum is taken as it stands, even 0.
  const Case cases[] = {
      {"{}", 25},
      {R"({"_poolStartSize": 4, "_poolMaxSize": 9})", 4},
      {R"({"_expandable": true})", 100},
      {R"({"_expandable": true, "_poolMaxSize": 0})", 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto asset = Asset<ParticlesSO>("p" + std::to_string(n++) + ".asset.json", "ParticlesSO", c.fields);
    EXPECT_EQ(asset->PoolMaxSize(), c.cap) << c.fields;
  }
}

TEST_F(ParticlesSOTest, TheIdAndTheDurationSwitchesReadTheRightFields) {
  struct Case {
    const char* fields;
    const char* id;
    bool editableDuration;
  };
  // The id comes from _idReadOnly unless _editableId is set. The duration is editable for trails
  // and others, and for the default kind only with _overrideDuration.
  const Case cases[] = {
      {R"({"_id": "TYPED", "_idReadOnly": "READ_ONLY", "_duration": 2})", "READ_ONLY", false},
      {R"({"_editableId": true, "_id": "TYPED", "_duration": 2, "_overrideDuration": true})", "TYPED", true},
      {R"({"_idReadOnly": "T", "_type": "Trail", "_duration": 2})", "T", true},
      {R"({"_idReadOnly": "O", "_type": "Other", "_duration": 2, "_durationReadOnly": 5})", "O", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    auto asset = Asset<ParticlesSO>("q" + std::to_string(n++) + ".asset.json", "ParticlesSO", c.fields);
    EXPECT_EQ(asset->Id(), c.id);
    EXPECT_EQ(asset->EditableDuration(), c.editableDuration);
    EXPECT_FLOAT_EQ(asset->Duration(), 2) << "the typed duration is read whichever is shown";
  }
}

TEST_F(ParticlesSOTest, ANewAssetHasTheDesignersDefaults) {
  ParticlesSO asset;
  EXPECT_EQ(asset.name(), "Empty Particle SO");
  EXPECT_EQ(Solvane::ArtToolkit::ParticlesCatalogSO().name(), "Particles Catalog");
  EXPECT_EQ(asset.Type(), ParticleType::Particle);
  EXPECT_EQ(asset.MinScale(), engine::Vector3::one);
  EXPECT_EQ(asset.MaxScale(), engine::Vector3::one);
  EXPECT_FLOAT_EQ(asset.LerpDuration(), 1);
  // The default curve eases in and out as 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(asset.LerpEase().Evaluate(0.25f), 0.15625f);
  EXPECT_EQ(asset.PoolStartSize(), 25);
  EXPECT_EQ(asset.Pool(), nullptr);
}

TEST_F(ParticlesSOTest, ACopyHandedOutAgainStartsWithoutTheParticlesOfItsLastPlay) {
  // A pool of one forces the second play to reuse the copy.
  auto spark = Effect("spark", "SPARK", R"("_poolStartSize": 1)");
  StartService(Catalog("c", R"({"Particles": )" + List({"spark"}) + "}"));
  auto* copy = Particles::PlayGetParticle(spark);
  ASSERT_NE(copy, nullptr);
  auto* system = copy->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(system->isPlaying());
  Frames(10);
  // At 120 a second, 10 frames emit about 20 particles.
  ASSERT_GT(system->particleCount(), 0);
  Particles::Release(spark);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_TRUE(copy->transform()->parent() == systems_);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_EQ(Particles::PlayGetParticle(spark), copy);
  // No frame has passed since the play, so a particle left from before would be counted here.
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticlesSOTest, ATemplateWithoutParticleSystemIsPooledAndPlacedAllTheSame) {
  auto plain = Effect("plain", "PLAIN",
                      R"("_pooledParticle": "templates/plain.template.json#PooledParticle", "_poolStartSize": 2)");
  StartService(Catalog("c", R"({"Particles": )" + List({"plain"}) + "}"));
  // The colour has no particle system to go to, and the play has to succeed all the same.
  auto* copy = Particles::PlayGetParticle("plain", nullptr, {2, 3, 0}, {}, Particles::kNoRotation, engine::Color::red);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(2, 3, 0));
  Particles::ReleaseAll();
  EXPECT_FALSE(copy->gameObject()->activeSelf());
}

}  // namespace
}  // namespace arttoolkittest
