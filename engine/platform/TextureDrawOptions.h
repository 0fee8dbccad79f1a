#pragma once
#include "engine/math/Color.h"

namespace engine {

enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

struct TextureDrawOptions {
  // Degrees, clockwise on screen (y points down), about the pivot.
  float rotation = 0.0f;
  // The pivot as a share of the destination rectangle: (0, 0) top-left, (0.5, 0.5) its centre.
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  // Multiplies the texture's colour and alpha.
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  Flip flip = Flip::None;
};

}  // namespace engine
