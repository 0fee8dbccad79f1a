/*
 * Carries UI geometry from a transform's local space through world space to screen pixels. Quad
 * gives graphics the rectangle and angle to draw with, and PixelsPerUnit gives the scale at which
 * to prepare their pixels.
 */
#include "engine/ui/UIDrawContext.h"

#include <cmath>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScreenQuad UIDrawContext::Quad(const RectTransform& transform, const Rect& local) const {
  const Matrix4x4 toWorld = transform.localToWorldMatrix();
  auto onScreen = [&](float x, float y) { return view_.ToScreen(toWorld.MultiplyPoint3x4(Vector3(x, y, 0))); };
  const Vector2 bottomLeft = onScreen(local.xMin(), local.yMin());
  const Vector2 topLeft = onScreen(local.xMin(), local.yMax());
  const Vector2 bottomRight = onScreen(local.xMax(), local.yMin());
  const Vector2 topRight = onScreen(local.xMax(), local.yMax());
  const Vector2 across = bottomRight - bottomLeft;
  // Lengths are measured on screen along two edges, so the scale of the transform and of the view
  // is already in them.
  const float width = across.magnitude();
  const float height = (topLeft - bottomLeft).magnitude();
  const Vector2 centre = (bottomLeft + topRight) * 0.5f;
  ScreenQuad quad;
  quad.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
  // Screen y points down, so an angle measured there already turns clockwise.
  quad.rotation = width > 0.0f ? Mathf::Atan2(across.y, across.x) * Mathf::Rad2Deg : 0.0f;
  // Rounding noise would otherwise keep a straight rectangle from having an angle of exactly 0.
  if (std::fabs(quad.rotation) < 1e-3f) quad.rotation = 0.0f;
  return quad;
}

float UIDrawContext::PixelsPerUnit(const ViewMapping& view, const RectTransform& transform) {
  const Matrix4x4 toWorld = transform.localToWorldMatrix();
  const Vector2 a = view.ToScreen(toWorld.MultiplyPoint3x4(Vector3::zero));
  // Subtracting the mapped origin cancels the position and leaves only the length of one x unit.
  const Vector2 b = view.ToScreen(toWorld.MultiplyPoint3x4(Vector3(1, 0, 0)));
  return (b - a).magnitude();
}

Texture UIDrawContext::WhiteTexture() const {
  // One sprite, made on first use, serves all contexts; its texture is requested for the current
  // target.
  static std::shared_ptr<Sprite> white = Sprite::Create(Image(4, 4, Rgba8{255, 255, 255, 255}), "UI White");
  return white->TextureFor(target_);
}

}  // namespace engine
