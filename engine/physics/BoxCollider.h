#pragma once
// An oriented box: the object's rotation turns it, its world scale stretches it.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void setSize(const Vector3& size) { size_ = size; }
  bool OverlapsSphere(const Vector3& worldCenter, float radius) const override;

 private:
  Vector3 size_ = Vector3::one;
};

}  // namespace engine
