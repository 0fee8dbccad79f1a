/*
 * Converts points between screen pixels, the 0..1 viewport and world space for an orthographic
 * view, and finds the main camera. Screen conversions go through viewport space, so the view's
 * extent enters only in the two viewport/world methods. Those two must stay exact inverses and
 * take their size from visibleHalfHeight and aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"

namespace engine {

Camera* Camera::main() {
  // The callback stores at most one camera; an empty list stands for "none found".
  static SceneCache<std::vector<Ref<Camera>>> found;
  const auto& main = found.Get([](std::vector<Ref<Camera>>& out) {
    for (Camera* camera : FindObjectsOfType<Camera>())
      if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera")) {
        out.emplace_back(camera);
        return;
      }
  });
  return main.empty() ? nullptr : main.front().get();
}

// At least 1, so that aspect and the screen conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(Screen::width(), 1); }
int Camera::pixelHeight() const { return std::max(Screen::height(), 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::visibleHalfHeight() const {
  // With size 5, a minimum width of 10 and aspect 0.5, the second term is 10 and wins, giving a
  // view 10 wide. At aspect 2 it is 2.5, so 5 stays.
  return std::max(orthographicSize_, minVisibleWidth_ * 0.5f / aspect());
}

// Viewport (0..1, 0..1, depth) <-> camera space: half the height is the visible half height.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = visibleHalfHeight();
  const float halfWidth = halfHeight * aspect();
  // With half height 5 and aspect 2, viewport (1, 0.5) lands at local (10, 0); z passes through as
  // depth.
  const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  // Undoes translation first, then rotation; the transform's scale plays no part in either
  // direction.
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  const float halfHeight = visibleHalfHeight();
  const float halfWidth = halfHeight * aspect();
  return {(local.x / halfWidth + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

ENGINE_REGISTER_TYPE(Camera, Behaviour, ACCESSOR(orthographicSize, setOrthographicSize),
                     ACCESSOR(minVisibleWidth, setMinVisibleWidth),
                     ACCESSOR(backgroundColor, setBackgroundColor), ACCESSOR(cullingMask, setCullingMask))

}  // namespace engine
