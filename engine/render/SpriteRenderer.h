#pragma once
// Draws a sprite at its object's world position, turned by its rotation about z and sized by its
// world scale (a negative scale mirrors it), tinted by `color` times the material's "_Color".
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  const Ref<Sprite>& sprite() const { return sprite_; }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void setColor(const Color& colour) { color_ = colour; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }
  // The drawn size in world units: the sprite's size times the world scale (zero without a sprite).
  Vector2 WorldSize() const;

  void Draw(const ViewMapping& view, Renderer2D& target) override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
