/*
 * Walks the root canvases in drawing order and lists the enabled graphics of their active objects,
 * plus world renderers where the root is screen-space, each with the mask around it. InDrawOrder()
 * builds the list afresh on each call, while Kept() stores its result as handles until the scene
 * changes.
 */
#include "engine/ui/CanvasHierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

std::vector<CanvasItem> CanvasHierarchy::InDrawOrder() {
  std::vector<CanvasItem> items;
  for (const Ref<Canvas>& kept : Canvas::RootsInDrawOrder()) {
    Canvas* root = kept.get();
    if (!root) continue;
    const bool screenSpace = root->renderMode() != RenderMode::WorldSpace;
    root->gameObject()->VisitHierarchy(false, [&](const GameObject& go) {
      const RectMask2D* mask = nullptr;
      bool maskFound = false;
      for (const auto& c : go.components()) {
        auto* behaviour = KindCast<Behaviour>(c.get());
        if (!behaviour || c->IsDestroyed() || !behaviour->enabled()) continue;
        auto* g = detail::IsA<Graphic>(*behaviour) ? dynamic_cast<Graphic*>(behaviour) : nullptr;
        // A Graphic is not tested as a Renderer too, so a listed item has exactly one of the two
        // set.
        auto* r = g || !screenSpace || !detail::IsA<Renderer>(*behaviour) ? nullptr : dynamic_cast<Renderer*>(behaviour);
        if (!g && !r) continue;
        // One lookup serves all drawable components of the object. The flag is separate because a
        // null mask is a valid answer too.
        if (!maskFound) {
          mask = RectMask2D::Around(go);
          maskFound = true;
        }
        items.push_back({root, g, r, mask});
      }
      return true;
    });
  }
  return items;
}

const std::vector<CanvasHierarchy::Entry>& CanvasHierarchy::Kept() {
  static SceneCache<std::vector<Entry>> kept;
  return kept.Get([](std::vector<Entry>& out) {
    for (const CanvasItem& item : InDrawOrder())
      out.push_back({item.rootCanvas, item.graphic, item.renderer, const_cast<RectMask2D*>(item.mask)});
  });
}

bool CanvasHierarchy::DrawsWithUI(const Renderer& renderer) {
  // The nearest canvas may be nested, so the mode is read from its root.
  const Canvas* canvas = renderer.gameObject()->GetComponentInParent<Canvas>();
  return canvas && canvas->rootCanvas()->renderMode() != RenderMode::WorldSpace;
}

}  // namespace engine
