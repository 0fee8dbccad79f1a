/*
 * Runs a table of broken asset, template and scene files through the loaders and checks two things
 * for each: the error text starts with the expected file, field path and detail, and the failed
 * load leaves no objects behind. ErrorCase holds the files, the loader to use and the expected
 * text, and RunLoad picks the loader. The main test writes the files into a fresh scratch folder,
 * loads, compares and counts survivors, then resets the engine so that one case cannot feed the
 * next. The last test shows that a path which failed can be loaded once its file is mended.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DataFixture.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFiles.h"

using namespace engine;

namespace datatest {
namespace {

// Selects the entry point that RunLoad calls, and with it how ErrorCase::path is read.
enum class Load { Asset, Template, Scene };

// One row of the table: what to write to disk, what to load from it, and how the resulting error
// must begin.
struct ErrorCase {
  // Used as the trace label, so a failed check inside the loop tells which row it belongs to.
  const char* name;
  // Path below the assets folder, then the text to write there. An empty list leaves the requested
  // file absent, and writing configs/dir.asset.json/readme.txt creates a folder that bears an
  // asset's name.
  std::vector<std::pair<const char*, const char*>> files;
  Load load;
  // For a scene, the name S stands for the file scenes/S.scene.json.
  const char* path;     // asset or template path, or scene name
  // Numbers appear as a double prints them, not as the file spells them: 9.223372036854775808e18,
  // one above the largest signed 64-bit integer, comes back as 9.223372036854776e+18, and 1e39,
  // beyond a float's maximum of about 3.4e38, as 1e+39.
  const char* message;  // the error's start: file, field path, detail
};

// A small valid template whose ids are 1 and 2. The dangling override row places it and asks for
// id 77, and another row uses it where a ConfigSO is expected.
const char* kSlot = R"({"objects": [{"id": 1, "components": [{"id": 2, "type": "Holder"}]}]})";
// A valid asset that loads before a later error in the same scene, which makes the clean-up checks
// cover finished objects as well as half-built ones.
const char* kGood = R"({"type": "ConfigSO", "fields": {"title": "good"}})";

const ErrorCase kCases[] = {
    {"unknown field",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"cuont": 3}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.cuont: unknown field of ConfigSO (its fields: count, delay,"},
    {"wrong type",
     {{"scenes/S.scene.json",
       R"({"objects": [{"name": "A"}, {"components": [{"type": "Holder", "fields": {"value": "seven"}}]}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[1].components[0].fields.value: expected an integer, got a string"},
    {"wrong type inside a list of structs",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"steps": [{}, {"weight": true}]}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.steps[1].weight: expected an integer, got a boolean"},
    {"dangling local reference",
     {{"templates/t.template.json",
       R"({"objects": [{"id": 1, "components": [{"type": "Holder", "fields": {"other": 99}}]}]})"}},
     Load::Template,
     "templates/t.template.json",
     "assets/templates/t.template.json: objects[0].components[0].fields.other: dangling reference: nothing in this "
     "file "
     "has the id 99"},
    {"missing asset path",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"next": "configs/nope.asset.json"}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.next: missing asset: there is no file assets/configs/nope.asset.json"},
    {"unknown component type",
     {{"scenes/S.scene.json", R"({"objects": [{"components": [{"type": "Holdr"}]}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].components[0].type: unknown type 'Holdr'"},
    {"unknown asset type",
     {{"configs/a.asset.json", R"({"type": "Nope"})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: type: unknown type 'Nope'"},
    {"bad JSON",
     {{"configs/a.asset.json", "{\n  \"type\": \"ConfigSO\",\n  \"fields\": {\"count\": 1,}\n}"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: bad JSON at line 3, column 25: "},
    {"field with an empty name",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"": 3}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.\"\": unknown field of ConfigSO"},
    {"float beyond a float",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"size": [1, 1e39]}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.size[1]: 1e+39 is out of range for a float"},
    {"integer at 2 to the 63rd",
     {{"scenes/S.scene.json", R"({"objects": [{"id": 9.223372036854775808e18}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].id: 9.223372036854776e+18 is out of range"},
    {"number beyond a double",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"ratio": 22222222e22223}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: bad JSON: number overflow parsing '22222222e22223'"},
    {"missing file",
     {},
     Load::Asset,
     "configs/none.asset.json",
     "assets/configs/none.asset.json: missing asset: there is no such file"},
    {"a folder where the asset should be",
     {{"configs/dir.asset.json/readme.txt", "not an asset"}},
     Load::Asset,
     "configs/dir.asset.json",
     "assets/configs/dir.asset.json: missing asset: there is no such file"},
    {"reference to a folder where an asset should be",
     {{"configs/dir.asset.json/readme.txt", "not an asset"},
      {"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"next": "configs/dir.asset.json"}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.next: missing asset: there is no file assets/configs/dir.asset.json"},
    {"missing template path",
     {{"configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"prefab": "templates/nope.template.json"}})"}},
     Load::Asset,
     "configs/a.asset.json",
     "assets/configs/a.asset.json: fields.prefab: missing template: there is no file assets/templates/nope.template.json"},
    {"missing placed template",
     {{"templates/t.template.json", R"({"objects": [{"id": 1}, {"parent": 1, "template": "templates/nope.template.json"}]})"}},
     Load::Template,
     "templates/t.template.json",
     "assets/templates/t.template.json: objects[1].template: missing template: there is no file "
     "assets/templates/nope.template.json"},
    {"error in a referenced asset",
     {{"configs/b.asset.json", R"({"type": "ConfigSO", "fields": {"count": "x"}})"},
      {"scenes/S.scene.json",
       R"({"objects": [{"components": [{"type": "Holder", "fields": {"config": "configs/b.asset.json"}}]}]})"}},
     Load::Scene,
     "S",
     "assets/configs/b.asset.json: fields.count: expected an integer, got a string (referenced from "
     "assets/scenes/S.scene.json: objects[0].components[0].fields.config)"},
    {"unknown callback method",
     {{"scenes/S.scene.json", R"({"objects": [{"name": "P", "components": [{"id": 1, "type": "Probe"},
        {"type": "Holder", "fields": {"onClick": [{"target": 1, "method": "Pong"}]}}]}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].components[1].fields.onClick[0].method: Probe 'P' has no method 'Pong' "
     "(its methods: Ping,"},
    {"callback without target",
     {{"scenes/S.scene.json",
       R"({"objects": [{"components": [{"type": "Holder", "fields": {"onClick": [{"target": null, "method": "Ping"}]}}]}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].components[0].fields.onClick[0].target: the callback's target is missing "
     "(null)"},
    {"callback argument of the wrong type",
     {{"scenes/S.scene.json", R"({"objects": [{"components": [{"id": 1, "type": "Probe"},
        {"type": "Holder", "fields": {"onClick": [{"target": 1, "method": "SetNumber", "argument": "x"}]}}]}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].components[1].fields.onClick[0].argument: expected an integer, got a "
     "string"},
    {"reference of the wrong type",
     {{"templates/other.template.json", kSlot},
      {"templates/t.template.json",
       R"({"objects": [{"components": [{"type": "Holder", "fields": {"config": "templates/other.template.json"}}]}]})"}},
     Load::Template,
     "templates/t.template.json",
     "assets/templates/t.template.json: objects[0].components[0].fields.config: expected a reference to ConfigSO, but "
     "it "
     "names GameObject 'other'"},
    {"dangling override",
     {{"templates/slot.template.json", kSlot},
      {"templates/t.template.json", R"({"objects": [{"id": 1}, {"parent": 1, "template": "templates/slot.template.json",
        "overrides": [{"id": 77, "fields": {"value": 1}}]}]})"}},
     Load::Template,
     "templates/t.template.json",
     "assets/templates/t.template.json: objects[1].overrides[0].id: dangling override: templates/slot.template.json "
     "has "
     "no object or component with the id 77"},
    {"template with two roots",
     {{"templates/t.template.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}},
     Load::Template,
     "templates/t.template.json",
     "assets/templates/t.template.json: objects: a template has exactly one root object; this file has 2"},
    {"dangling parent",
     {{"scenes/S.scene.json", R"({"objects": [{"id": 1, "parent": 5}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].parent: dangling parent: no object in this file has the id 5"},
    {"duplicate id",
     {{"scenes/S.scene.json", R"({"objects": [{"id": 1}, {"id": 1}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[1].id: the id 1 is used twice in this file"},
    {"template placing itself",
     {{"templates/t.template.json",
       R"({"objects": [{"id": 1}, {"parent": 1, "template": "templates/t.template.json"}]})"}},
     Load::Template,
     "templates/t.template.json",
     "assets/templates/t.template.json: the template places itself, directly or through other templates"},
    {"a valid asset loaded before the error is undone too",
     {{"configs/good.asset.json", kGood},
      {"scenes/S.scene.json",
       R"({"objects": [{"components": [{"type": "Holder", "fields": {"config": "configs/good.asset.json"}}]},
        {"components": [{"type": "Holder", "fields": {"valeu": 1}}]}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[1].components[0].fields.valeu: unknown field of Holder"},
    {"unknown member of an object",
     {{"scenes/S.scene.json", R"({"objects": [{"nmae": "x"}]})"}},
     Load::Scene,
     "S",
     "assets/scenes/S.scene.json: objects[0].nmae: unknown member of an object (expected one of: id, name,"},
};

// Drops whatever the loader returns, because the rows are expected to throw; the DataError passes
// through to the caller.
void RunLoad(const ErrorCase& c) {
  switch (c.load) {
    case Load::Asset:
      Assets::LoadAsset(c.path);
      break;
    case Load::Template:
      Assets::LoadTemplate(c.path);
      break;
    case Load::Scene:
      SceneFiles::LoadInto(c.path);
      break;
  }
}

TEST_F(DataTest, ErrorsNameTheFileAndTheFieldPathAndCreateNothing) {
  // All rows run in one test, so each pass has to end with the engine as empty as it began.
  for (const ErrorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    {
      // The constructor points the data layer at a new empty assets folder, so the files must be
      // written after this line and before the load.
      ScratchAssets scratch;
      for (auto& [path, text] : c.files) scratch.Write(path, text);
      try {
        RunLoad(c);
        // Records the failure without leaving the function, unlike FAIL(), so the survivor checks
        // and the remaining rows still run.
        ADD_FAILURE() << "no error";
      } catch (const DataError& e) {
        // Compares as many characters as the expected text has. If the real message is shorter,
        // substr returns all of it and the comparison fails; the full message is printed either
        // way.
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
      }
      // Sweeps the world before counting, so that the checks below see what is left after
      // clean-up.
      World::Sweep();
      EXPECT_TRUE(World::AllObjects().empty());
      // This counter rises in each Holder constructor and falls in the destructor, so it would
      // also reveal a component that exists but is no longer listed in the world.
      EXPECT_EQ(Holder::live, 0) << "components of the failed load are gone";
      EXPECT_EQ(ConfigSO::live, 0) << "assets of the failed load are gone";
      EXPECT_EQ(Object::LiveCount(), 0) << "no object of any kind is left of the failed load";
      // A path that stayed registered after the failure could hand out a leftover on the next
      // load, so none of the written files may count as loaded.
      for (auto& [path, text] : c.files) EXPECT_FALSE(Assets::IsLoaded(path)) << path;
    }
    // Runs after the inner block has ended: the scratch destructor first points the data layer
    // back at the fixtures and its folder goes away, then the engine is reset for the next row.
    Engine::ResetForTests();
  }
}

TEST_F(DataTest, AFailedLoadCanBeRepairedAndLoadedAgain) {
  // One scratch folder serves both attempts, with no engine reset between them, so the second load
  // meets whatever state the first one left.
  ScratchAssets scratch;
  scratch.Write("configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"count": "three"}})");
  EXPECT_THROW(Assets::LoadAsset("configs/a.asset.json"), DataError);
  // Overwrites the same path; the next load must read the file again instead of repeating the
  // earlier error.
  scratch.Write("configs/a.asset.json", R"({"type": "ConfigSO", "fields": {"count": 3}})");
  Ref<ConfigSO> a = Assets::Load<ConfigSO>("configs/a.asset.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->count, 3);
  // Exactly one call on the instance that loaded: the failed attempt contributes nothing to it.
  EXPECT_EQ(a->loadedCalls, 1);
}

}  // namespace
}  // namespace datatest
