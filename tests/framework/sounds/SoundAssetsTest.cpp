/*
 * Checks that sounds and catalogues load from JSON files with their clips, defaults and error
 * details, and that a template can bring up the sound system. The fixture points the data layer at
 * a temporary assets root holding one real WAV file, and tests write further JSON beside it before
 * loading. Loading follows the references: a template names a catalogue, the catalogue names
 * sounds, and the sounds name clip files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SoundTest.h"
#include "engine/audio/AudioFileWriter.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLayer.h"
#include "engine/data/JsonUtility.h"
#include "engine/log/Log.h"
#include "framework/sounds/SoundInitializer.h"

namespace soundtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Sound assets and clips as designers ship them: files under an assets root of its own.
class SoundAssetsTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The base SetUp must run first, since the assets root lies inside its directory. The data
    // layer is then pointed at this root, so relative asset paths resolve here.
    root_ = dir_ / "assets";
    fs::create_directories(root_ / "sounds");
    engine::DataLayer::Initialize(root_);
    // A tenth of a second of mono samples at a constant 0.25, hence the clip length of 0.1 checked
    // later.
    std::vector<float> samples(kRate / 10, 0.25f);
    ASSERT_TRUE(engine::AudioFileWriter::Write((root_ / "sounds" / "pop.wav").string(), samples, 1, kRate));
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load.
  // An existing file is overwritten.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }

  fs::path root_;
};

TEST_F(SoundAssetsTest, ACatalogueFileLoadsItsSoundsWithTheirClipsAndDefaults) {
  // Three clip entries: a real path, an explicit null and an empty object. The last two must both
  // load as a null clip and keep their places in the list.
  Write("sounds/Pop.asset.json", R"({"type": "SoundSO", "name": "Pop", "fields": {
      "_id": "SFX Pop", "clips": [{"clip": "sounds/pop.wav"}, {"clip": null}, {}],
      "volume": 0.5, "pitchStack": true}})");
  Write("sounds/Catalog.asset.json", R"({"type": "SoundCatalogSO", "name": "Catalog", "fields": {
      "sfxs": ["sounds/Pop.asset.json"], "musicVolume": 0.3}})");

  auto catalog = engine::Assets::Load<SoundCatalogSO>("sounds/Catalog.asset.json");
  ASSERT_EQ(catalog->sfxs.size(), 1u);
  const SoundSO& pop = *catalog->sfxs[0];
  EXPECT_EQ(pop.Id(), "SFX Pop");
  EXPECT_FALSE(pop.editableId);
  ASSERT_EQ(pop.clips.size(), 3u);
  ASSERT_NE(pop.clips[0].clip, nullptr);
  EXPECT_EQ(pop.clips[0].clip->Name(), "pop");
  EXPECT_NEAR(pop.clips[0].clip->Length(), 0.1f, 1e-3f);
  EXPECT_EQ(pop.clips[1].clip, nullptr);
  EXPECT_EQ(pop.clips[2].clip, nullptr);
  EXPECT_FLOAT_EQ(pop.volume, 0.5f);
  // This and the next three fields are absent from the JSON, so they show the defaults of the
  // type.
  EXPECT_FLOAT_EQ(pop.pitch, 1.0f);
  EXPECT_FLOAT_EQ(pop.pitchIncreaseStep, 0.05f);
  EXPECT_FLOAT_EQ(pop.maxPitch, 2.0f);
  EXPECT_FLOAT_EQ(pop.resetDelay, 1.5f);
  EXPECT_FLOAT_EQ(catalog->musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(catalog->masterVolume, 1.0f);

  // The clip is written back as the path it came from.
  const std::string json = engine::JsonUtility::ToJson(pop);
  EXPECT_THAT(json, HasSubstr("sounds/pop.wav"));
}

TEST_F(SoundAssetsTest, NewAssetsTakeTheDesignersDefaultNames) {
  EXPECT_EQ(SoundSO().name(), "New Sound");
  EXPECT_EQ(SoundCatalogSO().name(), "New SoundCatalog");
}

TEST_F(SoundAssetsTest, TwoAssetsNamingOneFileShareTheDecodedClip) {
  Write("sounds/A.asset.json", R"({"type": "SoundSO", "fields": {"clips": [{"clip": "sounds/pop.wav"}]}})");
  // The path is spelled with an extra "./", so sharing the clip requires paths to be normalised
  // before lookup.
  Write("sounds/B.asset.json", R"({"type": "SoundSO", "fields": {"clips": [{"clip": "sounds/./pop.wav"}]}})");
  auto a = engine::Assets::Load<SoundSO>("sounds/A.asset.json");
  auto b = engine::Assets::Load<SoundSO>("sounds/B.asset.json");
  EXPECT_EQ(a->clips[0].clip, b->clips[0].clip);
}

TEST_F(SoundAssetsTest, AClipThatCannotBeReadFailsTheLoadNamingTheFileAndTheField) {
  std::ofstream(root_ / "sounds" / "broken.wav") << "not a sound";
  struct Case {
    const char* clip;
    const char* detail;
  };
  // One clip file does not exist and the other exists but holds no audio; the two must be told
  // apart in the error detail.
  const Case cases[] = {{"sounds/missing.wav", "no file"}, {"sounds/broken.wav", "unreadable audio clip"}};
  for (const Case& c : cases) {
    // Doubled braces are literal braces to fmt. The bad clip is the second entry, which is why the
    // error path must read clips[1].clip.
    Write("sounds/Bad.asset.json",
          fmt::format(R"({{"type": "SoundSO", "fields": {{"clips": [{{}}, {{"clip": "{}"}}]}}}})", c.clip));
    engine::LogCapture log;
    try {
      engine::Assets::Load<SoundSO>("sounds/Bad.asset.json");
      // Reached only if the load did not throw; it marks a failure but lets the other case run.
      ADD_FAILURE() << c.clip << " loaded";
    } catch (const engine::DataError& e) {
      EXPECT_THAT(e.file(), HasSubstr("sounds/Bad.asset.json")) << c.clip;
      EXPECT_THAT(e.fieldPath(), HasSubstr("clips[1].clip")) << c.clip;
      EXPECT_THAT(e.detail(), HasSubstr(c.detail)) << c.clip;
    }
    // Both cases reuse this path, so it is dropped before the next pass loads the rewritten file.
    engine::Assets::Drop("sounds/Bad.asset.json");
  }
}

TEST_F(SoundAssetsTest, TheInitializerComesFromATemplateAndPlaysWhatTheCatalogueNames) {
  Write("sounds/Pop.asset.json", R"({"type": "SoundSO", "fields": {"_id": "sfx_pop",
      "clips": [{"clip": "sounds/pop.wav"}]}})");
  Write("sounds/Catalog.asset.json", R"({"type": "SoundCatalogSO", "fields": {"sfxs": ["sounds/Pop.asset.json"]}})");
  // The component's _config field names the catalogue by path, which ties the whole chain of files
  // together.
  Write("sounds/Systems.template.json", R"({"objects": [{"id": 1, "name": "Systems", "components": [
      {"id": 2, "type": "SoundInitializer", "fields": {"_config": "sounds/Catalog.asset.json"}}]}]})");

  auto systems = engine::Assets::LoadTemplate("sounds/Systems.template.json");
  // Nothing here starts the sound system directly: instantiating the template must do it. The
  // request below uses capitals for the id "sfx_pop", so the lookup has to ignore case.
  engine::Instantiate(systems.get());
  Sound::PlaySFX("SFX_POP");
  EXPECT_TRUE(Sfx(0).isPlaying());
  EXPECT_GT(Heard(0.05f), 0.05f);
}

}  // namespace
}  // namespace soundtest
