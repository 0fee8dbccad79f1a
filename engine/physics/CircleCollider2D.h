#pragma once
// A circle stays a circle under non-uniform scale: its radius takes the larger of |x| and |y|.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }
  Vector2 WorldCenter() const;
  float WorldRadius() const;

 protected:
  bool ContainsShapePoint(const Vector2& shapePoint, const Vector2& worldPoint) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
