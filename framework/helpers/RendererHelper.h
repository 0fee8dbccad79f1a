#pragma once
// Shader properties set on every material of a renderer: its own material copies, never the
// materials it shares with other renderers.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Renderer;
}

namespace Solvane::Helpers {

class RendererHelper {
 public:
  // Each does nothing for a missing or destroyed renderer.
  static void SetMaterialsFloat(const engine::Ref<engine::Renderer>& renderer, std::string_view propertyName,
                                float value);
  static void SetMaterialsFloat(const engine::Ref<engine::Renderer>& renderer, int propertyID, float value);
  static void SetMaterialsColor(const engine::Ref<engine::Renderer>& renderer, std::string_view propertyName,
                                const engine::Color& color);
  static void SetMaterialsColor(const engine::Ref<engine::Renderer>& renderer, int propertyID,
                                const engine::Color& color);
};

}  // namespace Solvane::Helpers
