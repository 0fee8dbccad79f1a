#pragma once
// Start-up of the data layer: the assets root, the engine's own types, and the hooks it installs
// in the core (type tests on freed objects, Instantiate's copy, scene files, forgetting loaded
// data when the engine shuts down).
#include <filesystem>

namespace engine {

class DataLayer {
 public:
  // Safe to call again (each test does): sets the root and reinstalls the hooks. The root is the
  // host's to find (it is never compiled in, so the game runs from wherever it is copied).
  static void Initialize(const std::filesystem::path& assetsRoot);
  static bool Initialized();

  // Applies the build list, checks every scene in it and loads every asset and template file
  // under the root. Throws the first DataError.
  static void LoadAll();
  // LoadAll for the application: logs the error once and returns false, so the game stops.
  static bool LoadAllOrReport();

  // Drops cached assets (marked destroyed) and templates. Runs at engine shutdown.
  static void ForgetLoadedData();
};

}  // namespace engine
