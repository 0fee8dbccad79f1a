#pragma once
// Base of what a canvas draws: colour, the raycast-target switch and the hit test the UI event
// system asks. Graphics draw in hierarchy order, so later siblings cover earlier ones.
#include "engine/core/Behaviour.h"
#include "engine/data/DataFriend.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(const Color& colour) { color_ = colour; }
  // False: the graphic is drawn but pointer events pass through it.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool value) { raycastTarget_ = value; }

  // Null when the object was not created with a RectTransform.
  RectTransform* rectTransform() const;
  // The nearest canvas on this object or above it.
  Canvas* canvas() const;

  virtual void Draw(const UIDrawContext& context) = 0;
  // Inside the rectangle and accepted by every raycast filter on this object and its ancestors.
  virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

 protected:
  ENGINE_DATA_FRIEND(Graphic)
  Color color_ = Color::white;
  bool raycastTarget_ = true;
};

}  // namespace engine
