/*
 * Turns a GameState into text for log lines and registers its members by name with the engine. A
 * new member must be added to both lists, or it prints as its number.
 */
#include "framework/gameloop/GameState.h"
#include "engine/data/Registration.h"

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

ENGINE_REGISTER_ENUM(GameState, VALUE(None), VALUE(Loading), VALUE(Menu), VALUE(Playing), VALUE(Victory), VALUE(Defeat),
                     VALUE(Paused))

}  // namespace Solvane::GameLoop
