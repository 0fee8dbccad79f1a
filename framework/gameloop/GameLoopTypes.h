#pragma once

namespace Solvane::GameLoop {

// Registers the game-loop component, asset, struct and enum types with the data registry, so the
// data files can create them. Explicit, because static initialisers of a static library only run
// for object files something else pulls in. Safe to call again.
class GameLoopTypes {
 public:
  static void Register();
};

}  // namespace Solvane::GameLoop
