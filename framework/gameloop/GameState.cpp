#include "framework/gameloop/GameState.h"

namespace Solvane::GameLoop {

std::string ToString(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Menu: return "Menu";
    case GameState::Playing: return "Playing";
    case GameState::Victory: return "Victory";
    case GameState::Defeat: return "Defeat";
    case GameState::Paused: return "Paused";
  }
  return std::to_string(static_cast<int32_t>(state));
}

}  // namespace Solvane::GameLoop
