/*
 * Holds a box whose size is in shape space; the base class applies the object's transform and
 * offset before the containment test runs.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void setSize(const Vector2& size) { size_ = size; }

 protected:
  bool ContainsShapePoint(const Vector2& shapePoint, const Vector2& worldPoint) const override;

 private:
  Vector2 size_ = Vector2::one;
};

}  // namespace engine
