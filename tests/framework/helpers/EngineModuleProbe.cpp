// Registers as if it were built into one of the engine's own libraries: whatever it holds, the
// extension listing must skip it.
#undef ENGINE_MODULE_NAME
#define ENGINE_MODULE_NAME "engine_probe"

#include "ExtensionProbes.h"
#include "engine/data/Registration.h"

namespace extensiontest {

struct EngineProbeExtensions {
  static int Poke(Circle*) { return 0; }
};
ENGINE_REGISTER_STATIC_CLASS(EngineProbeExtensions, EXTENSION(Poke))

}  // namespace extensiontest
