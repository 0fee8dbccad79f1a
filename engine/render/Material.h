#pragma once
// Named colour and float properties that the renderers read. The sprite renderers and particle
// systems multiply their colour by "_Color". A renderer's material() is its own copy, made on
// first use; sharedMaterial() is the one it shares with others.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Material : public Object {
 public:
  static constexpr std::string_view kColor = "_Color";

  // With "_Color" white, as the default sprite material has it.
  static std::shared_ptr<Material> Create(std::string name = "Material");
  // Shared by every renderer that was given no material.
  static const std::shared_ptr<Material>& Default();
  // Same properties, named "<name> (Instance)".
  std::shared_ptr<Material> CreateInstance() const;

  void SetColor(std::string_view name, const Color& colour);
  void SetColor(int propertyId, const Color& colour);
  // Transparent black for a colour the material does not have.
  Color GetColor(std::string_view name) const;
  Color GetColor(int propertyId) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int propertyId, float value);
  // 0 for a float the material does not have.
  float GetFloat(std::string_view name) const;
  float GetFloat(int propertyId) const;
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int propertyId) const;

  Color color() const { return GetColor(colorId()); }
  void setColor(const Color& colour) { SetColor(colorId(), colour); }

 private:
  static int colorId();

  std::map<int, Color> colors_;
  std::map<int, float> floats_;
};

}  // namespace engine
