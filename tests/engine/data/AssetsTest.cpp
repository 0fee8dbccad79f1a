/*
 * Loads fixture assets and templates and compares the resulting objects with values written out in
 * the tests. DataTest resets statics and points the data layer at the fixture folder before each
 * test, so two loads that share an instance do so within that test. Much of the checking is about
 * identity: SameAs tells one shared instance from two with equal contents. The rest covers field
 * decoding, the timing of OnLoaded, lookup by name through Resources, and what an engine reset
 * does to loaded assets.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"

using namespace engine;

namespace datatest {
namespace {

TEST_F(DataTest, EveryReferenceToAPathIsTheSameLiveInstance) {
  Ref<ConfigSO> main = Assets::Load<ConfigSO>("configs/main.asset.json");
  ASSERT_TRUE(main);
  // The counter is not a registered field, so the 41 read back below can come only from sharing
  // this instance; a freshly built object would show 0.
  main->runtimeCounter = 41;

  Ref<ConfigSO> again = Assets::Load<ConfigSO>("configs/./main.asset.json");
  EXPECT_TRUE(again.SameAs(main));
  EXPECT_EQ(again->runtimeCounter, 41) << "run-time state lives on the shared instance";
  EXPECT_TRUE(Assets::LoadTemplate("templates/./box.template.json").SameAs(Assets::LoadTemplate("templates/box.template.json")))
      << "so is every path to a template";

  // The two assets reference each other; each reference meets the one instance.
  ASSERT_TRUE(main->next);
  EXPECT_TRUE(main->next->next.SameAs(main));
  EXPECT_TRUE(main->children[0].SameAs(main->next));
  EXPECT_TRUE(main->children[1].SameAs(Assets::LoadAsset("configs/special.asset.json")));
  // An unset reference still takes up its place in the list rather than being dropped.
  EXPECT_FALSE(main->children[2].IsSet());
  EXPECT_EQ(main->name(), "main");
  EXPECT_EQ(main->next->name(), "Other Config");
  EXPECT_EQ(main->assetPath(), "configs/main.asset.json");
}

TEST_F(DataTest, PathsThatNameTheSameFileGiveTheSameKey) {
  // Pairs of input path and expected key. In levels/boards/../a.asset.json the .. cancels boards,
  // leaving levels/a.asset.json, while in the last pair the dots belong to names such as ..a and
  // c..d and must survive.
  const std::pair<const char*, const char*> cases[] = {
      {"levels/a.asset.json", "levels/a.asset.json"},
      {"levels/./a.asset.json", "levels/a.asset.json"},
      {"levels//a.asset.json", "levels/a.asset.json"},
      {"levels/boards/../a.asset.json", "levels/a.asset.json"},
      {"./a.asset.json", "a.asset.json"},
      {"..a/.b/c..d.asset.json", "..a/.b/c..d.asset.json"},
  };
  for (auto [path, key] : cases) EXPECT_EQ(AssetPath::Normalize(path), key) << path;
}

TEST_F(DataTest, AssetFieldsAreReadAndMissingFieldsKeepTheirDefaults) {
  Ref<ConfigSO> c = Assets::Load<ConfigSO>("configs/main.asset.json");
  EXPECT_EQ(c->count, 3);
  EXPECT_FLOAT_EQ(c->delay, 0.5f) << "not in the file";
  EXPECT_DOUBLE_EQ(c->ratio, 0.25);
  EXPECT_EQ(c->title, "Main");
  EXPECT_TRUE(c->flag);
  EXPECT_EQ(c->mood, Mood::Happy);
  ASSERT_EQ(c->steps.size(), 2u);
  EXPECT_EQ(c->steps[0].To, Mood::Angry);
  EXPECT_EQ(c->steps[0].weight, 4);
  EXPECT_EQ(c->steps[1].From, Mood::Happy) << "read by number";
  EXPECT_EQ(c->steps[1].weight, 1) << "a struct's missing field keeps its default";
  EXPECT_EQ(c->size, Vector2(4, 8));
  EXPECT_EQ(c->offset, Vector3(1.5f, -2, 0));
  // Measures the angle between the two rotations instead of comparing components, because q and -q
  // are the same rotation and the conversion from Euler angles rounds.
  EXPECT_NEAR(Quaternion::Angle(c->turn, Quaternion::Euler(0, 0, 90)), 0, 1e-3);
  EXPECT_EQ(c->tint, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(c->area, Rect(1, 2, 30, 40));
  EXPECT_EQ(c->scores, (std::map<std::string, int>{{"gold", 3}, {"silver", 2}}));

  Ref<SpecialConfigSO> special = Assets::Load<SpecialConfigSO>("configs/special.asset.json");
  EXPECT_EQ(special->extra, 9);
  // The default is 0.5, so the 2 must have been read from the file, through the registration of
  // ConfigSO as the base type.
  EXPECT_FLOAT_EQ(special->delay, 2) << "fields of the base type";
}

TEST_F(DataTest, OnLoadedRunsOnceAfterTheFieldsAreRead) {
  Ref<ConfigSO> c = Assets::Load<ConfigSO>("configs/main.asset.json");
  // The result is dropped; had this repeat load run OnLoaded again, the count below would be 2.
  Assets::Load<ConfigSO>("configs/main.asset.json");
  EXPECT_EQ(c->loadedCalls, 1);
  // OnLoaded copies the title, so a call made before the fields were read would have recorded the
  // default "untitled".
  EXPECT_EQ(c->titleSeenWhenLoaded, "Main");
  EXPECT_EQ(c->next->titleSeenWhenLoaded, "Other") << "nested loads are complete before any OnLoaded";
}

TEST_F(DataTest, AssetsReferenceTemplatesAndTheirRootComponents) {
  Ref<ConfigSO> c = Assets::Load<ConfigSO>("configs/main.asset.json");
  ASSERT_TRUE(c->prefab);
  EXPECT_TRUE(c->prefab->IsTemplate());
  EXPECT_EQ(c->prefab->name(), "Box");
  ASSERT_TRUE(c->holderPrefab);
  // holderPrefab refers to a component, not an object, yet it must lead to the same template
  // instance as prefab.
  EXPECT_EQ(c->holderPrefab->gameObject(), c->prefab.get());
  EXPECT_TRUE(c->prefab.SameAs(Assets::LoadTemplate("templates/box.template.json")));
  EXPECT_TRUE(Journal().empty()) << "template objects never wake";
}

TEST_F(DataTest, LoadingAnAssetAsTheWrongTypeNamesBoth) {
  try {
    Assets::Load<SpecialConfigSO>("configs/main.asset.json");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "fixtures/configs/main.asset.json: type: the asset is a ConfigSO, not a SpecialConfigSO");
  }
}

TEST_F(DataTest, AnEngineResetForgetsLoadedAssets) {
  Ref<ConfigSO> before = Assets::Load<ConfigSO>("configs/main.asset.json");
  Engine::ResetForTests();
  // The Ref itself outlives its target; once the target is destroyed it compares equal to nullptr.
  EXPECT_TRUE(before == nullptr) << "the world destroyed the asset";
  // The data layer is pointed at the fixtures again after the reset, as SetUp does, before
  // anything is loaded.
  DataLayer::Initialize(FixturesRoot());
  Ref<ConfigSO> after = Assets::Load<ConfigSO>("configs/main.asset.json");
  EXPECT_TRUE(after);
  EXPECT_FALSE(after.SameAs(before));
}

TEST_F(DataTest, ResourcesFindTemplatesAndAssetsByNameAndAnAbsentNameQuietly) {
  LogCapture log;
  Ref<GameObject> systems = Resources::Load<GameObject>("Systems");
  ASSERT_TRUE(systems);
  EXPECT_TRUE(systems->IsTemplate());
  EXPECT_EQ(systems->name(), "Systems") << "a template root without a name takes the file's";
  EXPECT_EQ(systems->GetComponent<Holder>()->value, 99);
  Ref<ConfigSO> settings = Resources::Load<ConfigSO>("Settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->title, "Settings");
  // An absent name gives an unset Ref with no exception and no log entry, whereas
  // Assets::LoadAsset throws a DataError for a missing path.
  EXPECT_FALSE(Resources::Load("Missing").IsSet());
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace datatest
