#pragma once
// Where the game's data files are, found from where the program is so that a game folder runs
// from wherever it is copied: `assets` beside the program (the build tree), else
// `../share/emoji_puzzle/assets` from it (an installed copy, the program in `bin/`).
#include <filesystem>
#include <string>

namespace engine {

struct AssetsFolderResult {
  std::filesystem::path folder;  // empty on failure
  std::string error;             // what was looked for, on failure
};

class AssetsFolder {
 public:
  // `chosen` (the host's --assets-dir) wins when set; it must be a folder.
  static AssetsFolderResult Find(const std::filesystem::path& chosen);
  static AssetsFolderResult FindBeside(const std::filesystem::path& programFolder);
  // The folder of the running program (empty if the system cannot say).
  static std::filesystem::path ProgramFolder();
};

}  // namespace engine
