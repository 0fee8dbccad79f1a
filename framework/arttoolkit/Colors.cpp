/*
 * Keeps the installed catalogues both as an ordered list and as a map by formatted id, and serves
 * lookups and random picks from them. Initialize fills both and initializes each catalogue in
 * turn. Until then the list is empty, so asking for the main catalogue or for a pick from all of
 * them throws.
 */
#include "framework/arttoolkit/Colors.h"

#include <stdexcept>

#include "engine/core/StaticState.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "framework/helpers/StringHelper.h"

namespace Solvane::ArtToolkit {

namespace {

const char* const kNoCatalog = "No ColorsCatalogSO found in Colors.";

}  // namespace

void Colors::Initialize(const CatalogList& catalogs) {
  if (_initialized) return;
  _catalogs = catalogs;
  for (const engine::Ref<ColorsCatalogSO>& catalog : _catalogs) {
    _catalogMap.Set(StringHelper::FormatId(catalog->Id()), catalog);
    catalog->Initialize();
  }
  // Set last, so an exception during the loop leaves Initialize open to another attempt.
  _initialized = true;
}

engine::Ref<ColorsCatalogSO> Colors::GetColorsCatalogById(const std::string& id) {
  // An empty id is only logged here; the lookup still runs and throws when it finds nothing.
  if (id.empty()) engine::Log::Info("Invalid ID");
  if (const engine::Ref<ColorsCatalogSO>* found = _catalogMap.Find(StringHelper::FormatId(id))) return *found;
  throw std::runtime_error("ColorsCatalogSO with ID '" + id + "' not found in Colors.");
}

engine::Ref<ColorsCatalogSO> Colors::GetMainColorsCatalog() {
  if (_catalogs.empty()) throw std::runtime_error(kNoCatalog);
  return _catalogs.front();
}

engine::Ref<ColorsSO> Colors::RandomSetOf(const ColorsCatalogSO& catalog) {
  const auto& sets = catalog.Colors();
  if (sets.empty()) throw std::runtime_error("No ColorsSO found in ColorsCatalogSO '" + catalog.Id() + "'.");
  // The count is passed as the upper bound, which Range must exclude: three sets give index 0, 1
  // or 2.
  return sets[engine::Random::Range(0, static_cast<int>(sets.size()))];
}

engine::Ref<ColorsSO> Colors::GetRandomColorsSO(engine::Ref<ColorsCatalogSO> catalog) {
  if (catalog == nullptr) return GetRandomColorsSOFromAllCatalogs();
  return RandomSetOf(*catalog);
}

// Draws a catalogue first and a set second, so sets are not equally likely across catalogues:
// beside a catalogue of four sets, the only set of another comes up about half the time.
engine::Ref<ColorsSO> Colors::GetRandomColorsSOFromAllCatalogs() {
  if (_catalogs.empty()) throw std::runtime_error(kNoCatalog);
  // No other catalogue is tried when the pick lands on an empty one.
  const engine::Ref<ColorsCatalogSO>& catalog = _catalogs[engine::Random::Range(0, static_cast<int>(_catalogs.size()))];
  return RandomSetOf(*catalog);
}

engine::Material* Colors::SetColorByID(engine::Material* material, const std::string& id, const ColorsSO& colors) {
  colors.SetColorByID(id, material);
  return material;
}

void Colors::ResetForTests() {
  _catalogMap.Clear();
  _catalogs.clear();
  _initialized = false;
  ColorsCatalogSO::ResetForTests();
}

ENGINE_STATIC_RESET(Colors, &Colors::ResetForTests)

}  // namespace Solvane::ArtToolkit
