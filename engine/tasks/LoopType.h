#pragma once

namespace engine {

// How a looping tween starts its next leg: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
