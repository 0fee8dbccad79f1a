#pragma once
#include <cstdint>
#include <string>

namespace Solvane::GameLoop {

enum class GameState : int32_t {
  None = 0,
  Loading = 1,
  Menu = 2,
  Playing = 3,
  Victory = 4,
  Defeat = 5,
  Paused = 6,
};

// The member name as log lines print it; a value outside the enumeration prints as its number.
std::string ToString(GameState state);

}  // namespace Solvane::GameLoop
