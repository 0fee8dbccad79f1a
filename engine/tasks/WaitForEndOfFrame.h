#pragma once

namespace engine {

// A routine wait for the end of the current frame, after rendering.
class WaitForEndOfFrame {};

}  // namespace engine
