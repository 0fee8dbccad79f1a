#pragma once
// Screenshot tests against a reference PNG. Comparing, a missing or different reference fails and
// writes NAME.actual.png beside it for a look; updating writes the reference instead.
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"

namespace engine {

struct GoldenTolerance {
  int channel = 2;            // per-channel difference still counted as equal
  double differingShare = 0.0;  // share of pixels allowed beyond `channel`
};

enum class GoldenMode { Compare, Update };

struct GoldenResult {
  bool passed = false;
  bool written = false;  // Update mode: the reference was missing or different and was written now
  std::string message;
};

class GoldenImage {
 public:
  // `reference` is the full path of NAME.png.
  static GoldenResult Check(const Image& actual, const std::filesystem::path& reference,
                            const GoldenTolerance& tolerance = {}, GoldenMode mode = GoldenMode::Compare);
  static std::filesystem::path ActualPathFor(const std::filesystem::path& reference);
};

}  // namespace engine
