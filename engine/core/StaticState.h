#pragma once
// The static state of the engine's, the framework's and the game's services, as a test puts it
// back to what a fresh process has. Each service enters its own reset from its source file:
//   ENGINE_STATIC_RESET(Wallet, &Wallet::ResetForTests)
// Nothing in a running game calls ResetAll.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class StaticState {
 public:
  // The world (every object) goes first, so that what is destroyed still finds the services it
  // talks to; the services follow in the order they registered.
  enum class Phase { World, Services };

  static void AddReset(std::string name, std::function<void()> reset, Phase phase = Phase::Services);
  static void ResetAll();
  // For messages and tests: the registered resets, in the order ResetAll runs them.
  static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_STATIC_RESET(Id, ...)                                                                              \
  namespace {                                                                                                     \
  [[maybe_unused]] const bool engineStaticReset_##Id = (::engine::StaticState::AddReset(#Id, __VA_ARGS__), true); \
  }
