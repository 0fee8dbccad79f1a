#include "engine/render/SpriteDraw.h"

#include "engine/platform/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/ViewMapping.h"

namespace engine {

void SpriteDraw::Submit(Sprite& sprite, const ViewMapping& view, Renderer2D& target) const {
  if (tint.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  Texture texture = sprite.TextureFor(target);
  if (!texture.Valid()) return;
  const float w = size.x * view.pixelsPerUnit();
  const float h = size.y * view.pixelsPerUnit();
  // The pivot is bottom-up in the sprite; the renderer's pivot is a top-down share, mirrored
  // with the picture.
  const Vector2 pivot = sprite.pivot();
  const float px = flipX ? 1.0f - pivot.x : pivot.x;
  const float py = flipY ? pivot.y : 1.0f - pivot.y;
  const Vector2 anchor = view.ToScreen(position);
  TextureDrawOptions options;
  options.pivotX = px;
  options.pivotY = py;
  // Counter-clockwise in a y-up world is clockwise on a y-down screen.
  options.rotation = -(degrees - view.rollDegrees());
  options.tint = tint;
  options.flip = static_cast<Flip>((flipX ? 1 : 0) | (flipY ? 2 : 0));
  target.DrawTexture(texture, sprite.rect(), {anchor.x - px * w, anchor.y - py * h, w, h}, options);
}

}  // namespace engine
