/*
 * Turns objects, plain structs and wrapped arrays into JSON text and back, and checks that nothing
 * is lost on the way. A typical test writes a value with ToJson, reads the text into a second
 * object and compares the two. References are covered in both written forms, a path for assets and
 * an instance id for live objects.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonUtility.h"

using namespace engine;

namespace datatest {
namespace {

TEST_F(DataTest, AnObjectRoundTripsThroughJsonText) {
  Ref<ConfigSO> source = Assets::Load<ConfigSO>("configs/main.asset.json");
  // 0.1f has no exact binary form, so a writer that cut digits would fail the exact comparison
  // below.
  source->delay = 0.1f;
  source->turn = Quaternion::Euler(10, 20, 30);
  std::string text = JsonUtility::ToJson(*source);

  auto copy = MakeObject<ConfigSO>();
  JsonUtility::FromJsonOverwrite(text, *copy);
  EXPECT_EQ(copy->delay, 0.1f) << "floats round-trip exactly";
  EXPECT_EQ(copy->turn.x, source->turn.x);
  EXPECT_EQ(copy->turn.w, source->turn.w);
  EXPECT_EQ(copy->title, "Main");
  EXPECT_EQ(copy->mood, Mood::Happy);
  EXPECT_EQ(copy->steps.size(), 2u);
  EXPECT_EQ(copy->scores, source->scores);
  EXPECT_EQ(copy->tint, source->tint);
  EXPECT_TRUE(copy->next.SameAs(source->next)) << "assets are written by path";
  EXPECT_TRUE(copy->holderPrefab.SameAs(source->holderPrefab)) << "and template components as path#Type";
  // Writing the copy again also covers the written fields that have no check of their own above.
  EXPECT_EQ(JsonUtility::ToJson(*copy), text);
  EXPECT_NE(text.find("\"next\":\"configs/other.asset.json\""), std::string::npos) << text;
}

TEST_F(DataTest, ReadingOverwritesOnlyTheFieldsTheTextNames) {
  auto target = MakeObject<ConfigSO>();
  target->count = 5;
  target->title = "kept";
  // The second name matches no field of ConfigSO, and reading must pass over it without throwing.
  JsonUtility::FromJsonOverwrite(R"({"count": 9, "notAField": 1})", *target);
  EXPECT_EQ(target->count, 9);
  EXPECT_EQ(target->title, "kept");
}

TEST_F(DataTest, LiveObjectsAreWrittenByInstanceIdAndReadBack) {
  GameObject* go = GameObject::Create("Live");
  Holder* holder;
  {
    WakeBatch batch;
    holder = go->AddComponent<Holder>();
  }
  holder->target = Ref<GameObject>(go);
  holder->other = Ref<Holder>(holder);
  std::string text = JsonUtility::ToJson(*holder);
  Holder* second;
  {
    WakeBatch batch;
    second = GameObject::Create("Second")->AddComponent<Holder>();
  }
  JsonUtility::FromJsonOverwrite(text, *second);
  EXPECT_EQ(second->target.get(), go);
  EXPECT_EQ(second->other.get(), holder);
}

TEST_F(DataTest, StructsAndWrappedArraysPassThroughTheUtility) {
  IntArray wrapped{{1, 2, 3}};
  EXPECT_EQ(JsonUtility::ToJson(wrapped), R"({"array":[1,2,3]})");
  EXPECT_EQ(JsonUtility::FromJson<IntArray>(R"({"array": [4, 5]})").array, (std::vector<int>{4, 5}));
  // From and weight are not in the text, so they keep a new Step's defaults, Calm and 1.
  Step step = JsonUtility::FromJson<Step>(R"({"To": "Angry"})");
  EXPECT_EQ(step.To, Mood::Angry);
  EXPECT_EQ(step.weight, 1);
  EXPECT_EQ(JsonUtility::ToJson(step), R"({"From":"Calm","To":"Angry","weight":1})");
}

TEST_F(DataTest, BadJsonTextNamesTheLineAndColumn) {
  try {
    JsonUtility::FromJson<IntArray>("{\n  \"array\": [1,\n  }");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("JSON text: bad JSON at line 3, column 3: ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace datatest
