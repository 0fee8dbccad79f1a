/*
 * Registers the abstract 3D collider base with its centre as an accessor pair.
 */
#include "engine/physics/Collider.h"

#include "engine/data/Registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(Collider, Behaviour, ABSTRACT(), ACCESSOR(center, setCenter))

}  // namespace engine
