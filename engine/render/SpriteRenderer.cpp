/*
 * Turns the object's transform and the sprite's size into one SpriteDraw quad and submits it;
 * without a sprite it draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

Vector2 SpriteRenderer::WorldSize() const {
  Sprite* s = sprite_.get();
  if (!s) return Vector2::zero;
  const Vector3 scale = transform()->lossyScale();
  // Absolute scale keeps the size positive, as SpriteDraw::Submit skips sizes of zero or less;
  // Draw turns the sign into a flip.
  return Vector2::Scale(s->size(), {std::fabs(scale.x), std::fabs(scale.y)});
}

void SpriteRenderer::Draw(const ViewMapping& view, Renderer2D& target) {
  Sprite* s = sprite_.get();
  if (!s) return;
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Vector3 right = t->right();
  SpriteDraw quad;
  quad.position = t->position();
  quad.size = WorldSize();
  quad.degrees = Mathf::Atan2(right.y, right.x) * Mathf::Rad2Deg;
  // The flag and a negative scale cancel out: flipX_ with a scale.x of -2 draws unmirrored at
  // twice the width.
  quad.flipX = flipX_ != (scale.x < 0.0f);
  quad.flipY = flipY_ != (scale.y < 0.0f);
  quad.tint = color_ * MaterialColor();
  quad.Submit(*s, view, target);
}

ENGINE_REGISTER_TYPE(SpriteRenderer, Renderer, ACCESSOR(sprite, setSprite), ACCESSOR(color, setColor),
                     ACCESSOR(flipX, setFlipX), ACCESSOR(flipY, setFlipY))

}  // namespace engine
