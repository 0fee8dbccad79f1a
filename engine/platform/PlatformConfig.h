#pragma once
#include <filesystem>
#include <string>

namespace engine {

struct PlatformConfig {
  std::string title = "Emoji Puzzle";
  int width = 540;  // portrait phone proportions
  int height = 960;
  bool resizable = true;
  int targetFrameRate = 60;  // SDL frame pacing; 0 runs unpaced
  // SDL_GetPrefPath(organization, application) unless preferenceFolder is set.
  std::string organization = "EmojiPuzzle";
  std::string application = "EmojiPuzzle";
  // Overrides where preferences go (the host's --data-dir). Empty: SDL uses the user's data
  // folder; headless makes a fresh temporary folder and removes it at Shutdown.
  std::filesystem::path preferenceFolder;
  double fixedDeltaTime = 1.0 / 60.0;  // headless only
  // SDL only; empty: SDL's choice (SDL_VIDEODRIVER), refused if it is one that shows nothing.
  std::string videoDriver;
  bool softwareRenderer = false;  // SDL only; skip the accelerated renderer
  // SDL only: draw at the display's own pixel density (the browser: the device's pixel ratio);
  // pointer positions are reported in those pixels too.
  bool highDpi = false;
};

}  // namespace engine
