/*
 * Indexes a catalogue's colour sets by formatted id and answers lookups and random picks from that
 * index. The index is static, so the getters need no catalogue object, but they throw while no
 * catalogue has filled it.
 */
#include "framework/arttoolkit/ColorsCatalogSO.h"

#include <stdexcept>

#include "engine/core/StaticState.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "framework/helpers/StringHelper.h"

namespace Solvane::ArtToolkit {

void ColorsCatalogSO::Initialize() {
  _colorMap.Clear();
  for (const engine::Ref<ColorsSO>& set : _colors) {
    _colorMap.Set(StringHelper::FormatId(set->Id()), set);
    // Each set builds its own colour map here, which its lookups by id depend on.
    set->Initialize();
  }
}

engine::Ref<ColorsSO> ColorsCatalogSO::GetColorSOById(const std::string& id) {
  if (id.empty()) engine::Log::Info("Invalid ID");
  if (const engine::Ref<ColorsSO>* found = _colorMap.Find(StringHelper::FormatId(id))) return *found;
  throw std::runtime_error("ColorSO with ID '" + id + "' not found in ColorsCatalogSO.");
}

engine::Ref<ColorsSO> ColorsCatalogSO::GetRandomColor() {
  // An empty map has no valid index to draw, so it is rejected before Range and At are called.
  if (_colorMap.Empty()) throw std::runtime_error("Color map is not initialized or contains no colors.");
  return _colorMap.At(engine::Random::Range(0, static_cast<int>(_colorMap.Count())));
}

ENGINE_REGISTER_TYPE(ColorsCatalogSO, engine::ScriptableObject, PRIVATE_FIELD(_colors), PRIVATE_FIELD(_editableId),
                     PRIVATE_FIELD(_id), PRIVATE_FIELD(_idReadOnly), PROPERTY(Colors), PROPERTY(Id))

ENGINE_STATIC_RESET(ColorsCatalogSO, &ColorsCatalogSO::ResetForTests)

}  // namespace Solvane::ArtToolkit
