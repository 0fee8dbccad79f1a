// A configuration asset made new, as a designer would make one, carries its default name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/arttoolkit/ColorsCatalogSO.h"
#include "framework/arttoolkit/ColorsSO.h"
#include "framework/arttoolkit/ParticlesCatalogSO.h"
#include "framework/arttoolkit/ParticlesSO.h"
#include "framework/core/CurrencyCatalogSO.h"
#include "framework/core/CurrencySO.h"
#include "framework/core/GameEventFloatSO.h"
#include "framework/core/GameEventIntSO.h"
#include "framework/core/GameEventSO.h"
#include "framework/core/Label.h"
#include "framework/core/SampleData.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/GameStateConfigSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "framework/gameloop/PrefabLoadStrategySO.h"
#include "framework/haptics/HapticPresetSO.h"
#include "framework/sounds/SoundCatalogSO.h"
#include "framework/sounds/SoundSO.h"
#include "game/analytics/RVEvent.h"
#include "game/board/AnimationsConfigOverrideSO.h"
#include "game/board/EmojiSO.h"
#include "game/flow/GameConfigSO.h"
#include "game/flow/LevelDataSO.h"

namespace {

// Makes one fresh object of each listed asset type and checks the name it carries before anything
// has set one. NameOfNew turns a type into a plain function, so types with no shared signature can
// sit as rows of one table, and a single loop calls and compares them.
template <class T>
std::string NameOfNew() {
  // The new object is a temporary that may be gone once this statement ends; returning a
  // std::string by value keeps the name valid afterwards.
  return engine::MakeObject<T>()->name();
}

TEST(AssetNamesTest, EveryNewAssetTakesItsDefaultName) {
  // The type text takes no part in the comparison; it only labels a failure with the row it came
  // from.
  struct Case {
    const char* type;
    // Holds the function rather than its result, so an object is made when the loop reaches its
    // row, not while the table is being built.
    std::function<std::string()> name;
    const char* expected;
  };
  // The names are compared exactly, including spaces and underscores: "New_Label" and "_Colors
  // Catalog" are different from the same words spaced otherwise. A new asset type needs a row here
  // to be covered.
  const std::vector<Case> cases = {
      {"CurrencySO", NameOfNew<Solvane::CurrencySO>, "New Currency"},
      {"CurrencyCatalogSO", NameOfNew<Solvane::CurrencyCatalogSO>, "Currency Catalog"},
      {"SampleData", NameOfNew<SampleData>, "SampleData"},
      {"Label", NameOfNew<Solvane::Label>, "New_Label"},
      {"GameEventSO", NameOfNew<Solvane::GameEventSO>, "NewGameEventSO"},
      {"GameEventIntSO", NameOfNew<Solvane::GameEventIntSO>, "NewGameEventInt"},
      {"GameEventFloatSO", NameOfNew<Solvane::GameEventFloatSO>, "NewGameEventFloat"},
      {"GameStateConfigSO", NameOfNew<Solvane::GameLoop::GameStateConfigSO>, "GameStateConfig"},
      {"CompositeLevelDataSO", NameOfNew<Solvane::GameLoop::CompositeLevelDataSO>, "New Composite Level"},
      {"LevelCatalogSO", NameOfNew<Solvane::GameLoop::LevelCatalogSO>, "Level Catalog"},
      {"PrefabLoadStrategySO", NameOfNew<PrefabLoadStrategySO>, "New Level Load Strategy"},
      {"AnimationsConfigOverrideSO", NameOfNew<AnimationsConfigOverrideSO>, "Animations Configs"},
      {"EmojiSO", NameOfNew<EmojiSO>, "Emoji Data"},
      {"GameConfigSO", NameOfNew<GameConfigSO>, "Game Configs"},
      {"LevelDataSO", NameOfNew<LevelDataSO>, "Level Data"},
      {"ParticlesSO", NameOfNew<Solvane::ArtToolkit::ParticlesSO>, "Empty Particle SO"},
      {"ParticlesCatalogSO", NameOfNew<Solvane::ArtToolkit::ParticlesCatalogSO>, "Particles Catalog"},
      {"ColorsCatalogSO", NameOfNew<Solvane::ArtToolkit::ColorsCatalogSO>, "_Colors Catalog"},
      {"ColorsSO", NameOfNew<Solvane::ArtToolkit::ColorsSO>, "New ColorsSO"},
      {"SoundSO", NameOfNew<Solvane::Sounds::SoundSO>, "New Sound"},
      {"SoundCatalogSO", NameOfNew<Solvane::Sounds::SoundCatalogSO>, "New SoundCatalog"},
      {"HapticPresetSO", NameOfNew<Solvane::HapticsCore::HapticPresetSO>, "New Haptic Preset"},
      {"RVEvent", NameOfNew<RVEvent>, "RVEvent"},
  };
  // EXPECT_EQ carries on after a mismatch, so one run reports every wrong name.
  for (const Case& c : cases) EXPECT_EQ(c.name(), c.expected) << c.type;
}

}  // namespace
