/*
 * Registers the test types by name and holds the journal they write to. Members absent from a
 * list, such as runtimeCounter or runtimeState, stay out of files and copies.
 */
#include "DataTestTypes.h"

namespace datatest {

// A function-local static is built on first use, so callers in other source files share one list
// whatever the initialization order.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

using engine::Behaviour;
using engine::ScriptableObject;

// The error tests expect the field list to begin with count, delay, so keep these two first.
ENGINE_REGISTER_TYPE(ConfigSO, ScriptableObject, FIELD(count), FIELD(delay), FIELD(ratio), FIELD(title), FIELD(flag),
                     FIELD(mood), FIELD(steps), FIELD(size), FIELD(offset), FIELD(turn), FIELD(tint), FIELD(area),
                     FIELD(scores), FIELD(next), FIELD(children), FIELD(prefab), FIELD(holderPrefab))
ENGINE_REGISTER_TYPE(SpecialConfigSO, ConfigSO, FIELD(extra))
ENGINE_REGISTER_TYPE(Holder, Behaviour, FIELD(value), FIELD(other), FIELD(target), FIELD(anchor), FIELD(config),
                     FIELD(list), FIELD(onClick), FIELD(pool), PRIVATE_FIELD(_secret))
ENGINE_REGISTER_TYPE(Probe, Behaviour, IMPLEMENTS(ITestHook), METHOD(Ping), METHOD(SetNumber), METHOD(SetRatio),
                     METHOD(SetWord), METHOD(SetFlag), METHOD(SetMood), METHOD(SetHolder), METHOD(Boom))
ENGINE_REGISTER_STRUCT(Step, FIELD(From), FIELD(To), FIELD(weight))
ENGINE_REGISTER_STRUCT(PoolSettings, FIELD(prefab), FIELD(initialSize))
ENGINE_REGISTER_STRUCT(IntArray, FIELD(array))
ENGINE_REGISTER_ENUM(Mood, VALUE(Calm), VALUE(Happy), VALUE(Angry))

}  // namespace datatest
