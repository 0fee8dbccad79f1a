#pragma once
// Screenshot tests against a reference PNG. A missing reference is written from the actual image
// (review and keep it); a mismatch writes NAME.actual.png beside the reference for a look.
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"

namespace engine {

struct GoldenTolerance {
  int channel = 2;            // per-channel difference still counted as equal
  double differingShare = 0.0;  // share of pixels allowed beyond `channel`
};

struct GoldenResult {
  bool passed = false;
  bool created = false;  // the reference did not exist and was written now
  std::string message;
};

class GoldenImage {
 public:
  // `reference` is the full path of NAME.png.
  static GoldenResult Check(const Image& actual, const std::filesystem::path& reference,
                            const GoldenTolerance& tolerance = {});
  static std::filesystem::path ActualPathFor(const std::filesystem::path& reference);
};

}  // namespace engine
