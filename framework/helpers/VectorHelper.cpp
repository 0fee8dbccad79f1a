/*
 * Replaces single vector components, draws random floats and vectors, and maps a position into a
 * UI rectangle's local space. The mapping finds the root canvas above the target, picks the
 * rectangle to measure in and the camera, then takes one of three routes: a screen point as given,
 * a world-space canvas, or projection through a camera. A position that cannot be mapped comes
 * back as a NaN pair.
 */
#include "framework/helpers/VectorHelper.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Solvane::Helpers {

namespace {

// NaN is unequal even to itself, so callers must test with std::isnan and not with ==.
engine::Vector2 Unmappable() {
  float nan = std::numeric_limits<float>::quiet_NaN();
  return {nan, nan};
}

engine::Vector2 ScreenToLocal(const engine::RectTransform& rect, const engine::Vector2& screen,
                              const engine::Camera* camera) {
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local);
  return local;
}

}  // namespace

engine::Vector3 VectorHelper::With(const engine::Vector3& vector3, std::optional<float> x, std::optional<float> y,
                                   std::optional<float> z) {
  // A given 0 counts as a replacement: {1, 2, 3} with y = 0 becomes {1, 0, 3}.
  return {x.value_or(vector3.x), y.value_or(vector3.y), z.value_or(vector3.z)};
}

float VectorHelper::Random(const engine::Vector2& range) { return engine::Random::Range(range.x, range.y); }

engine::Vector3 VectorHelper::RandomRange(const engine::Vector3&, const engine::Vector3& min,
                                          const engine::Vector3& max) {
  engine::Vector3 out;
  // Separate statements fix the order in which the generator's values are used up.
  out.x = engine::Random::Range(min.x, max.x);
  out.y = engine::Random::Range(min.y, max.y);
  out.z = engine::Random::Range(min.z, max.z);
  return out;
}

engine::Vector2 VectorHelper::TransformWorldToUIPos(const engine::Vector2&, const engine::Vector3& position,
                                                    const engine::Ref<engine::RectTransform>& target,
                                                    bool isWorldPosition) {
  engine::Canvas* nearest = target->GetComponentInParent<engine::Canvas>(true);
  if (!nearest) return Unmappable();
  // The render mode and camera are read from the root, also when the target sits in a nested
  // canvas.
  engine::Canvas* root = nearest->rootCanvas();
  engine::RectTransform* canvasRect = root->rectTransform();
  // The cast gives null for a missing parent and for one that is a plain Transform; the canvas
  // rectangle then serves.
  auto* parentRect = dynamic_cast<engine::RectTransform*>(target->parent());
  const engine::RectTransform& reference = parentRect ? *parentRect : *canvasRect;

  const bool overlay = root->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
  engine::Camera* canvasCamera = nullptr;
  // Stays null for an overlay canvas, and also when neither camera exists.
  if (!overlay) canvasCamera = root->worldCamera() ? root->worldCamera() : engine::Camera::main();

  if (!isWorldPosition) return ScreenToLocal(reference, {position.x, position.y}, canvasCamera);

  // This canvas lies in the scene itself, so no projection is needed; the local depth is dropped.
  if (root->renderMode() == engine::RenderMode::WorldSpace) {
    engine::Vector3 world = canvasRect->TransformPoint(canvasRect->InverseTransformPoint(position));
    engine::Vector3 local = reference.InverseTransformPoint(world);
    return {local.x, local.y};
  }

  // An overlay canvas still needs a camera to project the world position, so the main one steps
  // in, while ScreenToLocal below keeps getting the null canvasCamera.
  engine::Camera* projector = canvasCamera ? canvasCamera : engine::Camera::main();
  if (!projector) return Unmappable();
  engine::Vector3 screen = projector->WorldToScreenPoint(position);
  // Negative depth means behind the camera, where the projected x and y would be misleading.
  if (screen.z < 0) return Unmappable();
  return ScreenToLocal(reference, {screen.x, screen.y}, canvasCamera);
}

ENGINE_REGISTER_STATIC_CLASS(VectorHelper, EXTENSION(XY), EXTENSION(XZ), EXTENSION(YZ), EXTENSION(YX), EXTENSION(ZX),
                             EXTENSION(ZY), EXTENSION(With), EXTENSION(Random), EXTENSION(RandomRange),
                             EXTENSION(TransformWorldToUIPos))

}  // namespace Solvane::Helpers
