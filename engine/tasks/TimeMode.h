#pragma once

namespace engine {

// Which clock a wait or tween runs on: game time follows the time scale, unscaled does not.
enum class TimeMode { Scaled, Unscaled };

}  // namespace engine
