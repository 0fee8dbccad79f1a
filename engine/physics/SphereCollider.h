#pragma once
// Under non-uniform scale the sphere takes the largest of the three scale factors.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }
  Vector3 WorldCenter() const;
  float WorldRadius() const;
  bool OverlapsSphere(const Vector3& worldCenter, float radius) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
