#pragma once
// A colour set: named colours, each with an id and the shader property it is written to. Ids
// are keyed and looked up in formatted form, so 'base color' finds 'BASE_COLOR'; a failed
// lookup throws.
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/math/Color.h"
#include "framework/arttoolkit/IdMap.h"

namespace engine {
class Material;
}

namespace Solvane::ArtToolkit {

class ColorsSO : public engine::ScriptableObject {
 public:
  struct ColorData {
    std::string Name;
    engine::Color Color;
    std::string Id;
    std::string ShaderProperty;

    int ShaderPropertyId() const;
  };

  // Starts with "Base Color" and "Shadow Color".
  ColorsSO();

  const std::vector<ColorData>& Properties() const { return _properties; }
  const std::string& Id() const { return _editableId ? _id : _idReadOnly; }

  void Initialize();
  engine::Color GetRandomColor() const;
  engine::Color GetColorById(const std::string& id) const;
  int GetShaderPropertyById(const std::string& id) const;
  std::pair<engine::Color, int> GetColorAndShaderPropertyById(const std::string& id) const;
  void SetColorByID(const std::string& id, engine::Material* material) const;

  // Editor operations.
  void UpdateColors();
  void AddColor(const std::string& name = "Bright Color");
  void RemoveColor();

 private:
  ENGINE_DATA_FRIEND(ColorsSO)
  static ColorData MakeColor(const std::string& name, const engine::Color& colour);
  const ColorData& Lookup(const std::string& id) const;

  IdMap<ColorData> _propertiesMap;
  std::vector<ColorData> _properties;
  bool _editablePropertiesID = false;
  bool _editableId = false;
  std::string _id;
  std::string _idReadOnly;
};

}  // namespace Solvane::ArtToolkit
