/*
 * Places UI rectangles under canvases and slides scroll content until a child shows. ScrollToChild
 * takes its target from GetPositionFromScrollRectChild and hands it to a tween. Both fetch the
 * scroll view's parts through Part, so an unset reference throws an error that names the field.
 */
#include "framework/helpers/RectTransformHelper.h"

#include "engine/data/Registration.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Solvane::Helpers {

void RectTransformHelper::SetParentCanvas(const engine::Ref<engine::RectTransform>& rectTransform,
                                          const engine::Ref<engine::Canvas>& canvas, bool worldPositionStays) {
  if (canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
    rectTransform->SetParent(canvas->transform(), worldPositionStays);
    return;
  }
  if (!worldPositionStays) return;
  rectTransform->SetParent(canvas->transform(), true);
  // A canvas without a camera of its own is seen through the main camera.
  engine::Camera* camera = canvas->worldCamera() ? canvas->worldCamera() : engine::Camera::main();
  // The rectangle is already parented by now; without a camera it simply keeps its world position.
  if (!camera) return;
  engine::Vector3 world = rectTransform->position();
  rectTransform->setPosition(camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0)));
}

namespace {

// Returns the part unchanged when it is set, so calls can be chained on the result.
engine::RectTransform* Part(engine::RectTransform* part, const engine::ScrollRect& view, const char* what) {
  if (!part)
    throw engine::MissingReferenceException("the scroll view '" + view.name() + "' has no " + what + "; set its field '" +
                                            what + "'");
  return part;
}

}  // namespace

engine::Vector2 RectTransformHelper::GetPositionFromScrollRectChild(const engine::Ref<engine::ScrollRect>& scrollRect,
                                                                    const engine::Ref<engine::RectTransform>& child) {
  // Must run before the positions are read, or a pending layout change would leave them stale.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Vector3 viewport = Part(scrollRect->viewport(), *scrollRect, "viewport")->localPosition();
  const engine::Vector3 local = child->localPosition();
  // A viewport at (0, -10) and a child at (50, -300) give (-50, 310).
  return -engine::Vector2(viewport.x + local.x, viewport.y + local.y);
}

void RectTransformHelper::ScrollToChild(const engine::Ref<engine::ScrollRect>& scrollRect,
                                        const engine::Ref<engine::RectTransform>& child, float duration) {
  const engine::Vector2 p = GetPositionFromScrollRectChild(scrollRect, child);
  // A missing content throws here, before any tween has started.
  engine::RectTransform* content = Part(scrollRect->content(), *scrollRect, "content");
  // The target's z is 0, so content at another depth moves there as well.
  engine::Tweens::LocalPosition(content, engine::Vector3(p.x, p.y, 0), duration).SetEase(engine::Ease::Linear);
}

ENGINE_REGISTER_STATIC_CLASS(RectTransformHelper, EXTENSION(SetParentCanvas), EXTENSION(GetPositionFromScrollRectChild),
                             EXTENSION(ScrollToChild))

}  // namespace Solvane::Helpers
