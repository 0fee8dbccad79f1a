/*
 * Holds an editable list of colours and, beside it, a map by formatted id that Initialize fills
 * from the list. Lookups by id go through the map, while GetRandomColor reads the list and so
 * works without Initialize. The editor operations change only the list, so their results reach the
 * lookups with the next Initialize.
 */
#include "framework/arttoolkit/ColorsSO.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/helpers/StringHelper.h"

namespace Solvane::ArtToolkit {

int ColorsSO::ColorData::ShaderPropertyId() const { return engine::Shader::PropertyToID(ShaderProperty); }

ColorsSO::ColorsSO() {
  setName("New ColorsSO");
  _properties.push_back(MakeColor("Base Color", engine::Color(1, 1, 1, 1)));
  _properties.push_back(MakeColor("Shadow Color", engine::Color(0.4f, 0.4f, 0.4f, 0.6f)));
}

// Id and shader property are both derived from the name, so "Base Color" gets the id BASE_COLOR.
ColorsSO::ColorData ColorsSO::MakeColor(const std::string& name, const engine::Color& colour) {
  return ColorData{name, colour, StringHelper::FormatId(name), StringHelper::FormatShaderProperty(name)};
}

void ColorsSO::Initialize() {
  // Formats the id again because one edited by hand may not be in the form that Lookup searches
  // for.
  for (const ColorData& colour : _properties) _propertiesMap.Set(StringHelper::FormatId(colour.Id), colour);
}

// The reference points into the map, so use it before the map changes; the callers here copy what
// they need at once.
const ColorsSO::ColorData& ColorsSO::Lookup(const std::string& id) const {
  if (id.empty()) engine::Log::Info("Invalid ID");
  if (const ColorData* found = _propertiesMap.Find(StringHelper::FormatId(id))) return *found;
  throw std::runtime_error("Color with ID '" + id + "' not found in ColorSO '" + _id + "'.");
}

engine::Color ColorsSO::GetRandomColor() const {
  if (_properties.empty()) throw std::runtime_error("No colors found in ColorsSO '" + _id + "'.");
  return _properties[engine::Random::Range(0, static_cast<int>(_properties.size()))].Color;
}

engine::Color ColorsSO::GetColorById(const std::string& id) const { return Lookup(id).Color; }

int ColorsSO::GetShaderPropertyById(const std::string& id) const { return Lookup(id).ShaderPropertyId(); }

std::pair<engine::Color, int> ColorsSO::GetColorAndShaderPropertyById(const std::string& id) const {
  const ColorData& colour = Lookup(id);
  return {colour.Color, colour.ShaderPropertyId()};
}

void ColorsSO::SetColorByID(const std::string& id, engine::Material* material) const {
  // Both lookups come before the write, so an unknown id throws with the material untouched.
  const int property = GetShaderPropertyById(id);
  const engine::Color colour = GetColorById(id);
  material->SetColor(property, colour);
}

void ColorsSO::UpdateColors() {
  // Ids and properties marked as editable are kept as typed; otherwise both follow the current
  // name, for example after a rename.
  if (_editablePropertiesID) return;
  for (ColorData& colour : _properties) {
    colour.Id = StringHelper::FormatId(colour.Name);
    colour.ShaderProperty = StringHelper::FormatShaderProperty(colour.Name);
  }
}

void ColorsSO::AddColor(const std::string& name) { _properties.push_back(MakeColor(name, engine::Color(1, 1, 1, 1))); }

void ColorsSO::RemoveColor() {
  // Calling pop_back on an empty vector is undefined behaviour, hence the test.
  if (!_properties.empty()) _properties.pop_back();
}

ENGINE_REGISTER_NESTED_STRUCT(ColorsSO, ColorData, FIELD(Name), FIELD(Color), FIELD(Id), FIELD(ShaderProperty))

ENGINE_REGISTER_TYPE(ColorsSO, engine::ScriptableObject, PRIVATE_FIELD(_properties),
                     PRIVATE_FIELD(_editablePropertiesID), PRIVATE_FIELD(_editableId), PRIVATE_FIELD(_id),
                     PRIVATE_FIELD(_idReadOnly), PROPERTY(Properties), PROPERTY(Id))

}  // namespace Solvane::ArtToolkit
