#include "engine/ui/CanvasHierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::vector<CanvasItem> CanvasHierarchy::InDrawOrder() {
  std::vector<CanvasItem> items;
  for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
    const bool screenSpace = root->renderMode() != RenderMode::WorldSpace;
    root->gameObject()->VisitHierarchy(false, [&](const GameObject& go) {
      for (const auto& c : go.components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(c.get());
        if (!behaviour || c->IsDestroyed() || !behaviour->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(behaviour)) items.push_back({root, g, nullptr});
        else if (auto* r = dynamic_cast<Renderer*>(behaviour); r && screenSpace) items.push_back({root, nullptr, r});
      }
      return true;
    });
  }
  return items;
}

bool CanvasHierarchy::DrawsWithUI(const Renderer& renderer) {
  const Canvas* canvas = renderer.gameObject()->GetComponentInParent<Canvas>();
  return canvas && canvas->rootCanvas()->renderMode() != RenderMode::WorldSpace;
}

}  // namespace engine
