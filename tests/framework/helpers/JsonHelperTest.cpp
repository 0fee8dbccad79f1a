/*
 * Checks the conversion between C++ values and JSON text for vectors, registered structs and a
 * scriptable object. Arrays are not symmetric: they are written inside an object with an "array"
 * member but read from bare array text, so written text must be unwrapped before it is read back.
 * Malformed or mismatched text raises engine::DataError.
 */
#include "framework/helpers/JsonHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"

namespace jsonhelpertest {

struct JsonScore {
  std::string name;
  int points = 0;
};
ENGINE_REGISTER_STRUCT(JsonScore, FIELD(name), FIELD(points))

class JsonSettingsSO : public engine::ScriptableObject {
 public:
  float volume = 1;
};
ENGINE_REGISTER_TYPE(JsonSettingsSO, engine::ScriptableObject, FIELD(volume))

namespace {

using Solvane::Helpers::JsonHelper;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(JsonHelperTest, ArraysAreWrittenInTheWrapperAndReadBare) {
  const std::string written = JsonHelper::ToJsonArray(std::vector<int>{1, 2, 3});
  // Both sides are parsed before comparing, so spacing in the written text does not matter.
  EXPECT_EQ(engine::Json::parse(written), engine::Json::parse(R"({"array":[1,2,3]})"));
  EXPECT_THAT(JsonHelper::FromJsonArray<int>("[1,2,3]"), ElementsAre(1, 2, 3));
  EXPECT_THAT(JsonHelper::FromJsonArray<int>("[]"), IsEmpty());
  EXPECT_THROW(JsonHelper::FromJsonArray<int>(written), engine::DataError)
      << "the wrapper text is not a bare array, so it does not read back";
  // Empty text is an error, unlike "[]", which is a valid array without elements.
  EXPECT_THROW(JsonHelper::FromJsonArray<int>(""), engine::DataError);
}

TEST(JsonHelperTest, ArraysOfRegisteredStructsRoundTripThroughTheBareForm) {
  const std::vector<JsonScore> scores{{"ann", 3}, {"bo", 5}};
  const engine::Json wrapper = engine::Json::parse(JsonHelper::ToJsonArray(scores));
  // Takes the inner array out of the wrapper and turns it back into text, the form FromJsonArray
  // accepts.
  const std::vector<JsonScore> back = JsonHelper::FromJsonArray<JsonScore>(wrapper["array"].dump());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "bo");
  EXPECT_EQ(back[1].points, 5);
}

TEST(JsonHelperTest, SingleValuesGoThroughTheJsonUtility) {
  const std::string text = JsonHelper::ToJson(JsonScore{"cy", 9});
  EXPECT_EQ(engine::Json::parse(text), engine::Json::parse(R"({"name":"cy","points":9})"));
  // The unknown member is ignored, and the absent name is left at its default.
  const JsonScore read = JsonHelper::FromJson<JsonScore>(R"({"points":4,"unknown":1})");
  EXPECT_EQ(read.points, 4);
  EXPECT_EQ(read.name, "") << "missing members keep their defaults";
  EXPECT_THROW(JsonHelper::FromJson<JsonScore>("{not json"), engine::DataError);

  JsonSettingsSO settings;
  settings.volume = 0.25f;
  // 0.25 is exact in binary, so the comparison survives a change between float and double.
  EXPECT_EQ(engine::Json::parse(JsonHelper::ToJson(settings))["volume"], 0.25f);
}

}  // namespace
}  // namespace jsonhelpertest
