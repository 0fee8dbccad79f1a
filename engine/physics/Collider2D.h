#pragma once
// Base of the 2D shapes that the point query finds. A collider lives on its object's layer and
// takes its object's world position, rotation about z and scale; z is ignored.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  Vector2 offset() const { return offset_; }
  void setOffset(const Vector2& offset) { offset_ = offset; }

  // Whether the world point lies inside the shape (edges included), whatever the enabled state.
  bool OverlapPoint(const Vector2& worldPoint) const;
  // The point in the collider's own space (before offset), through the object's 2D transform.
  Vector2 WorldToShape(const Vector2& worldPoint) const;

 protected:
  virtual bool ContainsShapePoint(const Vector2& shapePoint, const Vector2& worldPoint) const = 0;

 private:
  Vector2 offset_ = Vector2::zero;
};

}  // namespace engine
