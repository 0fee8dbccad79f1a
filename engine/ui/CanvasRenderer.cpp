/*
 * Draws the UI as an overlay of the world renderer. EnsureInstalled() registers Draw() and the
 * test that claims renderers for the UI, and Reset() removes the overlay so that a later install
 * starts afresh. Draw() brings layouts up to date, then goes through the kept items in order,
 * changing the view or the clip only where the canvas or mask differs from the previous item's.
 */
#include "engine/ui/CanvasRenderer.h"

#include <exception>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHierarchy.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {

bool installed = false;
int overlayId = 0;

}  // namespace

void CanvasRenderer::Draw(Renderer2D& target) {
  Canvas::LayOutChanges();
  const Canvas* current = nullptr;
  ViewMapping view = ViewMapping::ScreenSpace(target.OutputHeight());
  const RectMask2D* clipping = nullptr;
  bool clippedAway = false;
  const auto& items = CanvasHierarchy::Kept();
  for (size_t i = 0; i < items.size(); ++i) {
    const CanvasHierarchy::Entry& entry = items[i];
    const CanvasItem item{entry.rootCanvas.get(), entry.graphic.get(), entry.renderer.get(), entry.mask.get()};
    if (!item.rootCanvas || (!item.graphic && !item.renderer)) continue;
    // A mask destroyed since the list was made clips its items away until the list is made again.
    if (entry.mask.IsSet() && !item.mask) continue;
    if (item.rootCanvas != current) {
      current = item.rootCanvas;
      view = current->View(target.OutputWidth(), target.OutputHeight());
    }
    // Must come after the view update, since the mask's clip is computed through the current view.
    if (item.mask != clipping) {
      clipping = item.mask;
      const PixelRect clip = clipping ? clipping->ScreenClip(view) : PixelRect{};
      // An empty clip is not set on the target; the mask's items are skipped instead. With items
      // masked A, A, none and A empty, the first two are skipped, then the third clears the clip
      // and draws.
      clippedAway = clipping && clip.Empty();
      if (!clipping) target.ClearClipRect();
      else if (!clippedAway) target.SetClipRect(clip);
    }
    if (clippedAway) continue;
    const UIDrawContext context(target, view);
    // One failing graphic must not cost the rest of the UI.
    try {
      if (item.graphic) item.graphic->Draw(context);
      else item.renderer->Draw(view, target);
    } catch (const std::exception& e) {
      const Object* what = item.graphic ? static_cast<const Object*>(item.graphic) : item.renderer;
      Log::Exception(e, "Drawing the UI", what);
    }
  }
  // Without this the last item's clip would stay set on the target after the UI is done.
  if (clipping) target.ClearClipRect();
  TextLabel::ForgetLeftPictures(Time::frameCount());
}

void CanvasRenderer::EnsureInstalled() {
  // Each canvas calls this when enabled; a second registration would add Draw() as another
  // overlay.
  if (installed) return;
  installed = true;
  overlayId = WorldRenderer::AddOverlay(&CanvasRenderer::Draw);
  WorldRenderer::SetOverlayClaim(&CanvasHierarchy::DrawsWithUI);
}

void CanvasRenderer::Reset() {
  if (installed) WorldRenderer::RemoveOverlay(overlayId);
  installed = false;
  overlayId = 0;
}

ENGINE_STATIC_RESET(CanvasRenderer, &CanvasRenderer::Reset)

}  // namespace engine
