/*
 * Locates the assets folder and reports failure as text in the result. A chosen folder is checked
 * alone, with no fallback; otherwise the candidates around the program are tried in order.
 */
#include "engine/platform/AssetsFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <system_error>

namespace engine {

AssetsFolderResult AssetsFolder::Find(const std::filesystem::path& chosen) {
  if (chosen.empty()) return FindBeside(ProgramFolder());
  std::error_code ec;
  // The error_code overload turns a file system error into "not a folder" instead of an exception.
  if (!std::filesystem::is_directory(chosen, ec)) {
    return {{}, fmt::format("the assets folder '{}' does not exist or is not a folder", chosen.string())};
  }
  return {chosen.lexically_normal(), {}};
}

AssetsFolderResult AssetsFolder::FindBeside(const std::filesystem::path& programFolder) {
  // Normalizing is purely textual: from /opt/game/bin the second candidate becomes
  // /opt/game/share/emoji_puzzle/assets.
  const std::filesystem::path candidates[] = {
      (programFolder / "assets").lexically_normal(),
      (programFolder / ".." / "share" / "emoji_puzzle" / "assets").lexically_normal(),
  };
  for (const auto& candidate : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) return {candidate, {}};
  }
  return {{}, fmt::format("cannot find the game's assets: neither '{}' nor '{}' is a folder; name one with "
                          "--assets-dir DIR",
                          candidates[0].string(), candidates[1].string())};
}

std::filesystem::path AssetsFolder::ProgramFolder() {
  char* base = SDL_GetBasePath();
  // With an empty result FindBeside's candidates become relative to the current directory.
  if (!base) return {};
  std::filesystem::path folder(base);
  // SDL hands over ownership of the string; the path has already copied it.
  SDL_free(base);
  return folder;
}

}  // namespace engine
