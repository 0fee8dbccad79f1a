#include "framework/core/Condition.h"

#include "engine/data/Registration.h"

namespace Solvane {

ENGINE_REGISTRATION(Condition) {
  engine::Register<Condition, engine::ScriptableObject>("Condition")
      .Implements<ICondition>()
      .Field("description", &Condition::description);
}

}  // namespace Solvane
