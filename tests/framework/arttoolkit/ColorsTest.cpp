/*
 * Checks how colour sets and catalogues are loaded, registered and searched through Colors, and
 * which message a failed lookup throws. Sets are written as JSON assets first, catalogues refer to
 * them by path, and Colors::Initialize then registers the catalogues and fills the shared lookup
 * of sets. That registration is static and only the first one counts, so the tests rely on the
 * fixture clearing it between them. Random picks are checked by repeating them, and editor
 * operations by the ids they derive.
 */
#include "framework/arttoolkit/Colors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "ArtToolkitTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/arttoolkit/ColorsInitializer.h"

namespace arttoolkittest {
namespace {

using engine::Color;
using Solvane::ArtToolkit::Colors;
using Solvane::ArtToolkit::ColorsCatalogSO;
using Solvane::ArtToolkit::ColorsSO;

// Gives the message of the std::runtime_error that the call throws, or "no error" when it returns;
// the call's own result is dropped. An exception of another type passes through and fails the
// test.
template <class F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

class ColorsTest : public ArtToolkitTest {
 protected:
  // A set whose id is the read-only one; messages name it by `_id`, which is set to `label`.
  engine::Ref<ColorsSO> Set(const std::string& id, const std::string& label = "", const std::string& more = "") {
    // The text in more is pasted straight after the closing quote of _id, so it has to begin with
    // a comma, as in , "_properties": []. Nothing is escaped, so ids and labels must not hold
    // quotes.
    return Asset<ColorsSO>("colors/" + id + ".asset.json", "ColorsSO",
                           R"({"_idReadOnly": ")" + id + R"(", "_id": ")" + label + "\"" + more + "}");
  }
  // The catalogue refers to its sets by file path, so call Set for each of them first. The ids Red
  // and Blue give "colors/Red.asset.json", "colors/Blue.asset.json", and no ids give an empty
  // array.
  engine::Ref<ColorsCatalogSO> Catalog(const std::string& id, const std::vector<std::string>& setIds) {
    std::string refs;
    for (auto& s : setIds) refs += (refs.empty() ? "\"" : ", \"") + std::string("colors/") + s + ".asset.json\"";
    return Asset<ColorsCatalogSO>("catalogs/" + id + ".asset.json", "ColorsCatalogSO",
                                  R"({"_idReadOnly": ")" + id + R"(", "_colors": [)" + refs + "]}");
  }
};

TEST_F(ColorsTest, ANewSetHoldsTheTwoDefaultColoursDerivedFromTheirNames) {
  ColorsSO set;
  ASSERT_EQ(set.Properties().size(), 2u);
  const auto& base = set.Properties()[0];
  const auto& shadow = set.Properties()[1];
  EXPECT_EQ(base.Name, "Base Color");
  EXPECT_EQ(base.Color, Color(1, 1, 1, 1));
  EXPECT_EQ(base.Id, "BASE_COLOR");
  EXPECT_EQ(base.ShaderProperty, "_BaseColor");
  EXPECT_EQ(shadow.Color, Color(0.4f, 0.4f, 0.4f, 0.6f));
  EXPECT_EQ(shadow.Id, "SHADOW_COLOR");
  EXPECT_EQ(shadow.ShaderProperty, "_ShadowColor");
  EXPECT_EQ(base.ShaderPropertyId(), engine::Shader::PropertyToID("_BaseColor"));
}

TEST_F(ColorsTest, NewAssetsTakeTheDesignersDefaultNames) {
  EXPECT_EQ(ColorsSO().name(), "New ColorsSO");
  EXPECT_EQ(ColorsCatalogSO().name(), "_Colors Catalog");
}

TEST_F(ColorsTest, ColourIdsAreFoundInAnyCaseAndWithSpacesButNotRunTogether) {
  auto set = Set("Palette", "Named");
  set->Initialize();
  // Case is ignored and a space counts as an underscore, so all three match BASE_COLOR.
  // "BaseColor" has no separator to turn into one, so it fails, and the message quotes it as
  // typed.
  for (const char* id : {"base color", "Base Color", "BASE_COLOR"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(set->GetColorById(id), Color(1, 1, 1, 1));
    auto [colour, property] = set->GetColorAndShaderPropertyById(id);
    EXPECT_EQ(colour, Color(1, 1, 1, 1));
    EXPECT_EQ(property, engine::Shader::PropertyToID("_BaseColor"));
  }
  EXPECT_EQ(ErrorOf([&] { set->GetColorById("BaseColor"); }),
            "Color with ID 'BaseColor' not found in ColorSO 'Named'.");
}

TEST_F(ColorsTest, EveryFailedLookupThrowsItsMessage) {
  // Named by `_id` although its id is the read-only one.
  auto empty = Set("ro", "Typed", R"(, "_properties": [])");
  auto emptyCatalog = Catalog("Bare", {});
  // Registers no catalogue at all, so lookups across Colors and in the shared set map have nothing
  // to find. The empty catalogue is passed straight to its own lookup instead.
  Colors::Initialize({});
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  std::vector<Case> cases = {
      {"catalogue by id", [] { Colors::GetColorsCatalogById("nope"); }, "ColorsCatalogSO with ID 'nope' not found in Colors."},
      {"main catalogue", [] { Colors::GetMainColorsCatalog(); }, "No ColorsCatalogSO found in Colors."},
      {"random from all", [] { Colors::GetRandomColorsSOFromAllCatalogs(); }, "No ColorsCatalogSO found in Colors."},
      {"random of a catalogue", [&] { Colors::GetRandomColorsSO(emptyCatalog); }, "No ColorsSO found in ColorsCatalogSO 'Bare'."},
      {"set by id", [] { ColorsCatalogSO::GetColorSOById("x y"); }, "ColorSO with ID 'x y' not found in ColorsCatalogSO."},
      {"random set", [] { ColorsCatalogSO::GetRandomColor(); }, "Color map is not initialized or contains no colors."},
      {"shader property", [&] { empty->GetShaderPropertyById("a"); }, "Color with ID 'a' not found in ColorSO 'Typed'."},
      {"random colour", [&] { empty->GetRandomColor(); }, "No colors found in ColorsSO 'Typed'."},
  };
  for (auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message) << c.name;
  EXPECT_EQ(empty->Id(), "ro");
}

TEST_F(ColorsTest, AnEmptyIdLogsInvalidIdOnceAndThenFailsLikeAnUnknownOne) {
  auto set = Set("Palette", "Palette");
  set->Initialize();
  // Capture starts after loading and Initialize, so the single entry it must hold comes from the
  // lookup.
  engine::LogCapture log;
  EXPECT_EQ(ErrorOf([&] { set->GetColorById(""); }), "Color with ID '' not found in ColorSO 'Palette'.");
  EXPECT_THAT(log.Messages(engine::LogLevel::Info), ::testing::ElementsAre("Invalid ID"));
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(ColorsTest, TheSharedSetMapHoldsOnlyTheLastCatalogueButCataloguesKeepTheirOwnSets) {
  auto red = Set("Red"), blue = Set("Blue"), green = Set("Green");
  auto first = Catalog("First", {"Red", "Blue"});
  auto second = Catalog("second catalog", {"Green"});
  // Catalogues are taken in order and each replaces the shared set map, so only Green is left in
  // it. The catalogues themselves stay registered, and the first is the main one.
  Colors::Initialize({first, second});
  EXPECT_EQ(ColorsCatalogSO::GetColorSOById("green").get(), green.get());
  EXPECT_THAT(ErrorOf([] { ColorsCatalogSO::GetColorSOById("Red"); }), ::testing::HasSubstr("'Red' not found"));
  EXPECT_EQ(Colors::GetColorsCatalogById("Second Catalog").get(), second.get());
  EXPECT_EQ(Colors::GetMainColorsCatalog().get(), first.get());
  std::set<ColorsSO*> picked;
  for (int i = 0; i < 40; ++i) picked.insert(Colors::GetRandomColorsSO(first).get());
  EXPECT_EQ(picked, (std::set<ColorsSO*>{red.get(), blue.get()}));
  EXPECT_EQ(ColorsCatalogSO::GetRandomColor().get(), green.get());
}

TEST_F(ColorsTest, ARandomPickThatLandsOnAnEmptyCatalogueFailsWithoutTryingAnother) {
  Set("Only");
  auto full = Catalog("Full", {"Only"});
  auto bare = Catalog("Bare", {});
  Colors::Initialize({full, bare});
  // A fixed seed gives the same run of picks each time, so whether both catalogues come up does
  // not vary.
  engine::Random::InitState(7);
  int failures = 0, picks = 0;
  for (int i = 0; i < 60; ++i) {
    std::string error = ErrorOf([&] {
      // The lookup throws before the comparison when the empty catalogue is drawn, so picks counts
      // only draws that gave a set.
      EXPECT_EQ(Colors::GetRandomColorsSO().get(), full->Colors()[0].get());
      ++picks;
    });
    if (error != "no error") {
      EXPECT_EQ(error, "No ColorsSO found in ColorsCatalogSO 'Bare'.");
      ++failures;
    }
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(picks, 0);
}

TEST_F(ColorsTest, OnlyTheFirstInitializationCounts) {
  Set("A");
  auto first = Catalog("First", {"A"});
  auto* initializer = engine::GameObject::Create("Colors")->AddComponent<Solvane::ArtToolkit::ColorsInitializer>();
  (void)initializer;  // woke with no catalogues: that was the first initialisation
  // Ignored, even though the first call brought no catalogues: being initialised does not depend
  // on having any.
  Colors::Initialize({first});
  EXPECT_TRUE(Colors::Catalogs().empty());
  EXPECT_THAT(ErrorOf([] { Colors::GetColorsCatalogById("First"); }), ::testing::HasSubstr("not found"));
}

TEST_F(ColorsTest, TheInitializerRegistersItsCataloguesWhenItWakes) {
  Set("A");
  auto catalog = Catalog("Main", {"A"});
  auto* go = engine::GameObject::Create("Colors");
  // Kept inactive so that adding the component does not wake it yet. Otherwise it would register
  // an empty list before Fill, and that first initialisation would be the one that counts.
  go->SetActive(false);
  auto* initializer = go->AddComponent<Solvane::ArtToolkit::ColorsInitializer>();
  Fill(*initializer, R"({"_catalogs": ["catalogs/Main.asset.json"]})");
  go->SetActive(true);
  EXPECT_EQ(Colors::GetMainColorsCatalog().get(), catalog.get());
  EXPECT_EQ(ColorsCatalogSO::GetColorSOById("a").get(), catalog->Colors()[0].get());
}

TEST_F(ColorsTest, SetColorByIdWritesTheColourIntoTheMaterialAndChains) {
  auto set = Asset<ColorsSO>("p.asset.json", "ColorsSO", R"({"_idReadOnly": "P", "_properties": [
      {"Name": "Tint", "Color": [0.2, 0.3, 0.4, 1], "Id": "TINT", "ShaderProperty": "_Tint"},
      {"Name": "Rim", "Color": [1, 0, 0, 1], "Id": "RIM", "ShaderProperty": "_RimColor"}]})");
  set->Initialize();
  auto material = engine::Material::Create();
  // The inner call runs first and returns the material, which the outer call then writes to.
  engine::Material* same = Colors::SetColorByID(Colors::SetColorByID(material.get(), "tint", *set), "rim", *set);
  EXPECT_EQ(same, material.get());
  EXPECT_EQ(material->GetColor("_Tint"), Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(material->GetColor("_RimColor"), Color(1, 0, 0, 1));
  EXPECT_THROW(Colors::SetColorByID(material.get(), "glow", *set), std::runtime_error);
}

TEST_F(ColorsTest, EditorOperationsDeriveIdsUnlessTheyAreTypedByHand) {
  ColorsSO set;
  set.AddColor();
  const auto& bright = set.Properties().back();
  EXPECT_EQ(bright.Name, "Bright Color");
  EXPECT_EQ(bright.Color, Color(1, 1, 1, 1));
  EXPECT_EQ(bright.Id, "BRIGHT_COLOR");
  EXPECT_EQ(bright.ShaderProperty, "_BrightColor");

  const std::string typed = R"({"_properties": [{"Name": "Deep Sea", "Id": "hand", "ShaderProperty": "_Mine"}]})";
  auto handTyped = Asset<ColorsSO>("hand.asset.json", "ColorsSO", typed);
  // Switches on hand-typed ids and leaves the properties from the file in place. Without the flag,
  // UpdateColors overwrites both: "Deep Sea" becomes DEEP_SEA and _DeepSea.
  Fill(*handTyped, R"({"_editablePropertiesID": true})");
  handTyped->UpdateColors();
  EXPECT_EQ(handTyped->Properties()[0].Id, "hand");
  EXPECT_EQ(handTyped->Properties()[0].ShaderProperty, "_Mine");
  auto derived = Asset<ColorsSO>("derived.asset.json", "ColorsSO", typed);
  derived->UpdateColors();
  EXPECT_EQ(derived->Properties()[0].Id, "DEEP_SEA");
  EXPECT_EQ(derived->Properties()[0].ShaderProperty, "_DeepSea");

  derived->RemoveColor();
  // There was one colour, so this call meets an empty list, which it leaves as it is.
  derived->RemoveColor();
  EXPECT_TRUE(derived->Properties().empty());
}

}  // namespace
}  // namespace arttoolkittest
