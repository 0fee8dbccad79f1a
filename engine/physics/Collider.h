#pragma once
// Base of the minimal 3D shapes that the sphere query finds, on their object's layer.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider : public Behaviour {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& center) { center_ = center; }

  // Whether the world-space sphere touches the shape (touching counts).
  virtual bool OverlapsSphere(const Vector3& worldCenter, float radius) const = 0;

 private:
  Vector3 center_ = Vector3::zero;
};

}  // namespace engine
