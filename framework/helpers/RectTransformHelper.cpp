#include "framework/helpers/RectTransformHelper.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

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
  if (!camera) return;
  engine::Vector3 world = rectTransform->position();
  rectTransform->setPosition(camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0)));
}

}  // namespace Solvane::Helpers
