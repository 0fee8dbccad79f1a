#pragma once
// The desktop host's command line. Parse never exits or prints: the app prints the error or the
// usage text and picks the exit code.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HostOptionsResult;

struct HostOptions {
  bool headless = false;
  int frames = 0;  // 0: run until quit
  std::filesystem::path inputScript;
  std::filesystem::path screenshot;
  std::vector<int> screenshotFrames;  // sorted, unique; empty: the last frame only
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;  // empty: found beside the program
  std::optional<uint64_t> seed;
  bool help = false;

  static HostOptionsResult Parse(int argc, const char* const* argv);
  static std::string UsageText();

  // Where the screenshot of `frame` goes when frames are chosen: "shot.png" -> "shot-12.png".
  std::filesystem::path ScreenshotPathForFrame(int frame) const;
};

struct HostOptionsResult {
  std::optional<HostOptions> options;
  std::string error;  // empty on success
};

}  // namespace engine
