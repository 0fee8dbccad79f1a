// Data-file names and fields of the collider components. Needs engine_data at link time, and the
// archive linked whole so the registration runs (see the module's CMake entry).
#include "engine/data/Registration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

ENGINE_REGISTRATION(PhysicsTypes) {
  RegisterStruct<LayerMask>("LayerMask").Field("value", &LayerMask::value);
  Register<Collider2D, Behaviour>("Collider2D").Abstract().Property("offset", &Collider2D::offset, &Collider2D::setOffset);
  Register<BoxCollider2D, Collider2D>("BoxCollider2D").Property("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
  Register<CircleCollider2D, Collider2D>("CircleCollider2D")
      .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
  Register<Collider, Behaviour>("Collider").Abstract().Property("center", &Collider::center, &Collider::setCenter);
  Register<SphereCollider, Collider>("SphereCollider")
      .Property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
  Register<BoxCollider, Collider>("BoxCollider").Property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace engine
