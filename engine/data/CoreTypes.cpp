// The core object types, registered here because engine/core knows nothing of the data layer.
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"

namespace engine {

ENGINE_REGISTER_TYPE(Object, void, ABSTRACT())
ENGINE_REGISTER_TYPE(GameObject, Object, METHOD(SetActive))
ENGINE_REGISTER_TYPE(Component, Object, ABSTRACT())
ENGINE_REGISTER_TYPE(Behaviour, Component, ABSTRACT(), METHOD(setEnabled, "SetEnabled"))
ENGINE_REGISTER_TYPE(Transform, Component, ACCESSOR(localPosition, setLocalPosition),
                     ACCESSOR(localRotation, setLocalRotation), ACCESSOR(localScale, setLocalScale))
ENGINE_REGISTER_TYPE(ScriptableObject, Object, ABSTRACT())

}  // namespace engine
