#pragma once
// Every static service back to a fresh process's state: the world first, then each service that
// entered its reset with ENGINE_STATIC_RESET (only those linked into the test program).
#include "engine/core/StaticState.h"

namespace testsupport {

inline void ResetStatics() { engine::StaticState::ResetAll(); }

}  // namespace testsupport
