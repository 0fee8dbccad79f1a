/*
 * Builds the path of a named reference PNG inside the source tree.
 */
#pragma once
#include <filesystem>
#include <string>

namespace engine::test {

inline std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/engine/platform/golden" / (name + ".png");
}

}  // namespace engine::test
