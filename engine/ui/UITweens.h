#pragma once
// Tween targets of the UI, on the engine's tweens: each tween lives as long as its target.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tasks/TweenHandle.h"

namespace engine {

class Graphic;
class RectTransform;
class UIImage;

class UITweens {
 public:
  static TweenHandle FillAmount(UIImage* image, float end, float duration);
  static TweenHandle AnchoredPosition(RectTransform* target, const Vector2& end, float duration);
  static TweenHandle SizeDelta(RectTransform* target, const Vector2& end, float duration);
  static TweenHandle Color(Graphic* target, const engine::Color& end, float duration);
  // The colour's alpha only.
  static TweenHandle Fade(Graphic* target, float end, float duration);
};

}  // namespace engine
