/*
 * Creates the process's one RandomSource on the first Shared call.
 */
#include "engine/math/Random.h"

namespace engine {

RandomSource& Random::Shared() {
  static RandomSource source;
  return source;
}

}  // namespace engine
