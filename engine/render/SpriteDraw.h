#pragma once
// One quad of a sprite in world space, turned into a Renderer2D call. Shared by the sprite
// renderer and the particle system.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Renderer2D;
class Sprite;
class ViewMapping;

struct SpriteDraw {
  Vector3 position;       // where the pivot sits
  Vector2 size;           // world units, positive
  float degrees = 0.0f;   // counter-clockwise about z
  bool flipX = false;
  bool flipY = false;
  Color tint = Color::white;

  void Submit(Sprite& sprite, const ViewMapping& view, Renderer2D& target) const;
};

}  // namespace engine
