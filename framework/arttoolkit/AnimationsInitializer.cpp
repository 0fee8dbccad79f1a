/*
 * Hands the configured settings to Animations on start; an unset reference leaves an earlier
 * install in place.
 */
#include "framework/arttoolkit/AnimationsInitializer.h"

#include "framework/arttoolkit/Animations.h"

namespace Solvane::ArtToolkit {

void AnimationsInitializer::Start() {
  if (_config != nullptr) Animations::Initialize(_config.get());
}

ENGINE_REGISTER_TYPE(AnimationsInitializer, engine::Behaviour, PRIVATE_FIELD(_config))

}  // namespace Solvane::ArtToolkit
