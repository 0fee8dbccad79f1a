#pragma once
// The run's colour catalogues by formatted id. Only the first Initialize counts, so where the
// initializer sits, and how often its scene loads, does not matter. Failed lookups throw.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/arttoolkit/ColorsCatalogSO.h"
#include "framework/arttoolkit/ColorsSO.h"
#include "framework/arttoolkit/IdMap.h"

namespace engine {
class Material;
}

namespace Solvane::ArtToolkit {

class Colors {
 public:
  using CatalogList = std::vector<engine::Ref<ColorsCatalogSO>>;

  static const CatalogList& Catalogs() { return _catalogs; }

  static void Initialize(const CatalogList& catalogs);
  static engine::Ref<ColorsCatalogSO> GetColorsCatalogById(const std::string& id);
  static engine::Ref<ColorsCatalogSO> GetMainColorsCatalog();
  // Without a live catalogue: one chosen from all catalogues.
  static engine::Ref<ColorsSO> GetRandomColorsSO(engine::Ref<ColorsCatalogSO> catalog = nullptr);
  static engine::Ref<ColorsSO> GetRandomColorsSOFromAllCatalogs();
  // Returns `material`, so calls chain.
  static engine::Material* SetColorByID(engine::Material* material, const std::string& id, const ColorsSO& colors);

  static void ResetForTests();

 private:
  static engine::Ref<ColorsSO> RandomSetOf(const ColorsCatalogSO& catalog);

  static inline IdMap<engine::Ref<ColorsCatalogSO>> _catalogMap;
  static inline CatalogList _catalogs;
  static inline bool _initialized = false;
};

}  // namespace Solvane::ArtToolkit
