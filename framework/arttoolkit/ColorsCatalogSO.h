#pragma once
// A catalogue of colour sets. The map of sets by formatted id is shared by every catalogue and
// emptied by each one's Initialize, so after several catalogues it holds the last one's sets.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "framework/arttoolkit/ColorsSO.h"
#include "framework/arttoolkit/IdMap.h"

namespace Solvane::ArtToolkit {

class ColorsCatalogSO : public engine::ScriptableObject {
 public:
  ColorsCatalogSO() { setName("_Colors Catalog"); }

  const std::vector<engine::Ref<ColorsSO>>& Colors() const { return _colors; }
  const std::string& Id() const { return _editableId ? _id : _idReadOnly; }

  void Initialize();
  static engine::Ref<ColorsSO> GetColorSOById(const std::string& id);
  static engine::Ref<ColorsSO> GetRandomColor();

  static void ResetForTests() { _colorMap.Clear(); }

 private:
  ENGINE_DATA_FRIEND(ColorsCatalogSO)
  static inline IdMap<engine::Ref<ColorsSO>> _colorMap;
  std::vector<engine::Ref<ColorsSO>> _colors;
  bool _editableId = false;
  std::string _id;
  std::string _idReadOnly;
};

}  // namespace Solvane::ArtToolkit
