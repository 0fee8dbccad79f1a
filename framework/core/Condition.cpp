/*
 * Registers the condition base with its interface and its description.
 */
#include "framework/core/Condition.h"

#include "engine/data/Registration.h"

namespace Solvane {

ENGINE_REGISTER_TYPE(Condition, engine::ScriptableObject, IMPLEMENTS(ICondition), FIELD(description))

}  // namespace Solvane
