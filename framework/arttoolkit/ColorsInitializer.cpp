/*
 * Passes the scene's catalogue list to Colors on waking; once Colors is initialized, the call
 * changes nothing.
 */
#include "framework/arttoolkit/ColorsInitializer.h"

#include "framework/arttoolkit/Colors.h"

namespace Solvane::ArtToolkit {

void ColorsInitializer::Awake() { Colors::Initialize(_catalogs); }

ENGINE_REGISTER_TYPE(ColorsInitializer, engine::Behaviour, PRIVATE_FIELD(_catalogs))

}  // namespace Solvane::ArtToolkit
