#pragma once
// Connects the engine modules that do not know each other (data files, tasks) before a run.
#include <filesystem>

namespace engine {

class EngineRuntime {
 public:
  // Safe to call again (tests call it per test).
  static void Initialize(const std::filesystem::path& assetsRoot);
};

}  // namespace engine
