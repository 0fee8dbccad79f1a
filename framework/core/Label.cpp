/*
 * Both queries hand this asset to LabelRegistry and differ only in the flag that admits inactive
 * entities. Each read runs the lookup again, since no result is kept here.
 */
#include "framework/core/Label.h"

#include "engine/data/Registration.h"
#include "framework/core/LabelRegistry.h"

namespace Solvane {

Label::EntityArray Label::EntitiesAll() { return LabelRegistry::GetEntities(this, true); }

Label::EntityArray Label::Entities() { return LabelRegistry::GetEntities(this, false); }

ENGINE_REGISTER_TYPE(Label, engine::ScriptableObject, PRIVATE_FIELD(addDescription), PRIVATE_FIELD(description),
                     PROPERTY(EntitiesAll), PROPERTY(Entities))

}  // namespace Solvane
