/*
 * Chooses the material a renderer uses: its own instance first, then the shared one, then the
 * default.
 */
#include "engine/render/Renderer.h"

#include "engine/data/Registration.h"

namespace engine {

Material* Renderer::material() {
  if (!instance_) instance_ = sharedMaterial()->CreateInstance();
  return instance_.get();
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
  // Taken as the instance without copying; null falls back to the shared material.
  instance_ = std::move(material);
}

Material* Renderer::sharedMaterial() const {
  if (instance_) return instance_.get();
  return shared_ ? shared_.get() : Material::Default().get();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // Without this reset the old instance would keep hiding the new shared material.
  instance_.reset();
}

// Goes through material(), so it creates the instance too.
std::vector<Material*> Renderer::materials() { return {material()}; }

Color Renderer::MaterialColor() const {
  const Material* m = sharedMaterial();
  return m->HasProperty(Material::kColor) ? m->color() : Color::white;
}

ENGINE_REGISTER_TYPE(Renderer, Behaviour, ABSTRACT(), ACCESSOR(sortingOrder, setSortingOrder))

}  // namespace engine
