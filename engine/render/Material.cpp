/*
 * Keeps colours and floats in two maps keyed by the integer ids that Shader::PropertyToID gives
 * for names. The string overloads resolve the name and forward to the id overloads, which do the
 * work.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

int Material::colorId() {
  // The static resolves the name once, on the first call.
  static const int id = Shader::PropertyToID(kColor);
  return id;
}

std::shared_ptr<Material> Material::Create(std::string name) {
  auto material = MakeObject<Material>();
  material->setName(std::move(name));
  material->setColor(Color::white);
  return material;
}

const std::shared_ptr<Material>& Material::Default() {
  // One object serves all callers, so a change made to it shows wherever it is in use.
  static const std::shared_ptr<Material> material = Create("Sprites-Default");
  return material;
}

std::shared_ptr<Material> Material::CreateInstance() const {
  auto copy = MakeObject<Material>();
  copy->setName(name() + " (Instance)");
  // The maps are copied by value, so later changes to either material leave the other alone.
  copy->colors_ = colors_;
  copy->floats_ = floats_;
  return copy;
}

void Material::SetColor(std::string_view name, const Color& colour) { SetColor(Shader::PropertyToID(name), colour); }
void Material::SetColor(int propertyId, const Color& colour) { colors_[propertyId] = colour; }

Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
Color Material::GetColor(int propertyId) const {
  // Uses find because operator[] would insert the missing id and make HasProperty report it.
  auto it = colors_.find(propertyId);
  return it == colors_.end() ? Color::clear : it->second;
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetFloat(int propertyId, float value) { floats_[propertyId] = value; }

float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
float Material::GetFloat(int propertyId) const {
  auto it = floats_.find(propertyId);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
bool Material::HasProperty(int propertyId) const {
  // An id may sit in either map, so true does not tell which type is held.
  return colors_.count(propertyId) > 0 || floats_.count(propertyId) > 0;
}

}  // namespace engine
