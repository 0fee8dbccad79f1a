/*
 * Sets one float or colour on each material that a renderer's materials() returns. The overloads
 * taking a name turn it into a property ID and pass it to the ID overloads, which hold the null
 * check and the loop. A caller that sets the same property often can keep the ID and skip the name
 * lookup.
 */
#include "framework/helpers/RendererHelper.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Solvane::Helpers {

void RendererHelper::SetMaterialsFloat(const engine::Ref<engine::Renderer>& renderer, std::string_view propertyName,
                                       float value) {
  SetMaterialsFloat(renderer, engine::Shader::PropertyToID(propertyName), value);
}

void RendererHelper::SetMaterialsFloat(const engine::Ref<engine::Renderer>& renderer, int propertyID, float value) {
  if (renderer == nullptr) return;
  // The range is evaluated once, so materials() is called a single time however many materials it
  // returns.
  for (engine::Material* material : renderer->materials()) material->SetFloat(propertyID, value);
}

void RendererHelper::SetMaterialsColor(const engine::Ref<engine::Renderer>& renderer, std::string_view propertyName,
                                       const engine::Color& color) {
  SetMaterialsColor(renderer, engine::Shader::PropertyToID(propertyName), color);
}

void RendererHelper::SetMaterialsColor(const engine::Ref<engine::Renderer>& renderer, int propertyID,
                                       const engine::Color& color) {
  if (renderer == nullptr) return;
  for (engine::Material* material : renderer->materials()) material->SetColor(propertyID, color);
}

}  // namespace Solvane::Helpers
